/*
 * Queues messages about the save and shows them one popup at a time. Post may be called at any
 * point; Update starts a routine while messages are pending, and that routine waits for a free
 * screen, takes the oldest message and opens the popup. The queue is static, so messages outlive
 * the component that is showing them.
 */
#include "ui/SaveNotices.h"

#include "platform/prefs/StoreBackups.h"
#include "platform/time/Clock.h"
#include "ui/BaseScene.h"
#include "ui/Menu.h"
#include "ui/SaveNoticePopup.h"

namespace {
struct Messages {
  std::deque<std::string> pending;
  std::string last;
  bool restoreAnnounced = false;
};
Messages& State() {
  static Messages messages;
  return messages;
}

std::string LocalTimeText(DateTime utc) {
  const DateTime local = utc.AddSeconds(Clock::Instance().LocalOffsetSeconds());
  int year, month, day, hour, minute, second;
  local.ToCivil(year, month, day, hour, minute, second);
  // Months count from 1, so month 3 picks index 2, "Mar".
  static const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[48];
  std::snprintf(text, sizeof text, "%d %s %d, %02d:%02d", day, months[(month - 1) % 12], year, hour, minute);
  return text;
}
}  // namespace

void SaveNotices::Post(std::string message) {
  // Copied before the move below, which leaves the argument's content unspecified.
  State().last = message;
  State().pending.push_back(std::move(message));
}

const std::deque<std::string>& SaveNotices::Pending() { return State().pending; }
const std::string& SaveNotices::LastMessage() { return State().last; }

void SaveNotices::Start() {
  // Start runs again with each new component, but a restore is announced once per run.
  if (State().restoreAnnounced) return;
  if (auto restoredFrom = StoreBackups::LastRestore()) {
    State().restoreAnnounced = true;
    Post("Your save could not be read, so it was set aside and your game was restored from its backup of " +
         LocalTimeText(*restoredFrom) + ". Anything after that moment is lost.");
  }
}

void SaveNotices::Update() {
  // While a routine runs no second one starts, so two messages cannot open popups together.
  if (!State().pending.empty() && !showing.IsRunning()) showing = StartRoutine(ShowWhenFree());
}

Routine SaveNotices::ShowWhenFree() {
  co_await WaitUntil([] {
    BaseScene* scene = BaseScene::Instance();
    return Menu::Instance() && scene && !scene->HasPanel();
  });
  if (State().pending.empty()) co_return;
  std::string message = std::move(State().pending.front());
  State().pending.pop_front();
  // The message is captured by value because the popup's callback may run after this routine's
  // local is gone.
  Menu::Instance()->OpenPopup<SaveNoticePopup>(SaveNoticePopup::Path, [message](SaveNoticePopup* popup) {
    if (popup) popup->OnOpen(message);
  });
  // The popup opens in the next frame; the next message waits for it to close.
  co_await NextFrame();
  // These frames keep the routine running until the new popup can count as an open panel; ending
  // earlier would let Update start on the next message too soon.
  co_await NextFrame();
}
