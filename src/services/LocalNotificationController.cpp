/*
 * Turns the configured time windows into delays and hands finished reminders to the scheduler.
 * ReadValidTimes fills the windows that both delay methods depend on, so it must run before
 * either. Each delay is worked out in seconds from the local time of day, and Notify adds it to
 * the current UTC time. Start and quit plan the daily reminder, and going to the background plans
 * both.
 */
#include "services/LocalNotificationController.h"

#include <cstdint>
#include <random>

#include "core/GameConfigManager.h"
#include "platform/automation/StateDump.h"
#include "platform/log/Log.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/scene/GameObject.h"
#include "services/ServicePalette.h"
#include "services/ValidTimeText.h"

namespace {
// Reminders draw from a source of their own, seeded from the clock: how many draws a plan takes
// depends on the time of day, and taking them from the game's source would move every draw of
// play after it (a seeded run would spin the wheel to another prize in the evening).
std::mt19937_64& ReminderRandom() {
  static std::mt19937_64 engine;
  return engine;
}

// The upper bound is left out, hence the minus one for the distribution, which includes both ends:
// DrawRange(0, 3) gives 0, 1 or 2. An empty or reversed range yields the minimum, where the
// distribution would have undefined behaviour.
int DrawRange(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(ReminderRandom());
}

const NotificationData& Pick(const std::vector<NotificationData>& texts) {
  // Static because a reference is returned; an empty list gives a reminder with blank title and
  // message.
  static const NotificationData none;
  if (texts.empty()) return none;
  return texts[static_cast<size_t>(DrawRange(0, static_cast<int>(texts.size())))];
}
}  // namespace

void LocalNotificationController::Awake() {
  instance = this;
  ReminderRandom().seed(static_cast<uint64_t>(DateTime::UtcNow().ToUnixSeconds()));
  StateDump::Register("reminders", [] {
    nlohmann::json reminders = nlohmann::json::array();
    for (const PendingNotification& n : NotificationScheduler::Instance().Pending())
      reminders.push_back(
          {{"id", n.id}, {"title", n.title}, {"fireAt", DateTime::FromUnixSeconds(n.fireAtUnixSeconds).ToIso8601()}});
    return reminders;
  });
}

void LocalNotificationController::OnDestroy() {
  if (instance != this) return;
  instance = nullptr;
  StateDump::Unregister("reminders");
}

std::optional<TimePicker> LocalNotificationController::ParseTime(const std::string& text) {
  return ValidTimeText::ParseTime(text);
}

std::vector<ValidTime> LocalNotificationController::ParseValidTimes(const std::string& text) {
  return ValidTimeText::ParseWindows(text);
}

void LocalNotificationController::ReadValidTimes() {
  const GameConfig& config = GameConfigManager::Current();
  // A default-constructed configuration supplies the fallback windows when the current text yields
  // none.
  const GameConfig shipped;
  dailyNotiValidTimes.clear();
  dailyNotiValidTimes = ParseValidTimes(config.dailyNotiValidTime);
  if (dailyNotiValidTimes.empty()) dailyNotiValidTimes = ParseValidTimes(shipped.dailyNotiValidTime);
  delaySeconds = secondsPerDay * config.dayToSendNotification;
  // The daily reminder uses the first window alone; front() relies on the fallback having left at
  // least one.
  StartValildTime = dailyNotiValidTimes.front().startTime;
  EndValidTime = dailyNotiValidTimes.front().endTime;
  quitGameNotiValidTimes.clear();
  quitGameNotiValidTimes = ParseValidTimes(config.quitGameNotiValidTime);
  if (quitGameNotiValidTimes.empty()) quitGameNotiValidTimes = ParseValidTimes(shipped.quitGameNotiValidTime);
}

void LocalNotificationController::Start() {
  ReadValidTimes();
  // Drops reminders left from an earlier run before new ones are planned.
  NotificationScheduler::Instance().CancelAll();
  PlanDailyReminder();
  if (isNotiTest) Notify(DailyNotificationId, 10, getARandomNotification());
}

void LocalNotificationController::Update() { NotificationScheduler::Instance().Poll(DateTime::UtcNow()); }

void LocalNotificationController::OnApplicationPause(bool paused) {
  if (!paused) return;
  NotificationScheduler::Instance().Cancel(QuitGameNotificationId);
  // Comes before the daily plan because it rereads the windows, which PlanDailyReminder uses but
  // does not refresh.
  InvokeQuitGameNotification();
  PlanDailyReminder();
}

void LocalNotificationController::OnApplicationQuit() {
  ReadValidTimes();
  PlanDailyReminder();
}

void LocalNotificationController::PlanDailyReminder() {
  // Counted from the last moment played: a game left running for days still reminds a day after.
  Notify(DailyNotificationId, GetDailyNotiDelayTime(), getARandomNotification());
}

int LocalNotificationController::NowSecondsOfDay() { return TimePicker(DateTime::LocalNow()).GetTotalSeconds(); }

int LocalNotificationController::GetDailyNotiDelayTime() {
  const int day = 86400;
  int now = NowSecondsOfDay();
  int c = StartValildTime.GetTotalSeconds();
  int d = EndValidTime.GetTotalSeconds();
  int days = delaySeconds / day;
  // The time of day at which the plain delay would end; with whole days it equals now.
  int t = (now + delaySeconds) % day;
  int delay;
  if (c <= t && t <= d) {
    delay = delaySeconds;
  } else {
    int r = DrawRange(c, d);
    // Moves the moment to a random time r in the window, on the target day if too early, on the
    // day after if too late. Take a window of 08:00 to 20:00, a delay of one day and r = 36000
    // (10:00). At 07:00 the result is 36000 + 86400 - 25200 = 97200, 10:00 tomorrow; at 21:00 it
    // is 36000 + 172800 - 75600 = 133200, 10:00 the day after tomorrow.
    delay = t < c ? r + day * days - now : r + day * (days + 1) - now;
  }
  Log::Info("Daily Noti Delay Time {}", delay);
  return delay;
}

int LocalNotificationController::GetQuitGameNotiDelayTime() {
  int now = NowSecondsOfDay();
  std::optional<int> delay;
  for (const ValidTime& window : quitGameNotiValidTimes) {
    int start = window.startTime.GetTotalSeconds();
    // A window already open is passed over: at 12:30 one of 12:00 to 13:00 does not count. The
    // first match in list order wins, so the windows must be listed by ascending start for this to
    // be the nearest.
    if (start > now) {
      delay = DrawRange(start, window.endTime.GetTotalSeconds()) - now;
      break;
    }
  }
  if (!delay) {
    const ValidTime& first = quitGameNotiValidTimes.front();
    // No window starts later today, so the first one is used tomorrow: at 22:00 (79200) a draw of
    // 45000 gives 45000 + 86400 - 79200 = 52200 seconds, which is 12:30.
    delay = DrawRange(first.startTime.GetTotalSeconds(), first.endTime.GetTotalSeconds()) + 86400 - now;
  }
  // Logged in whole hours, rounded down: 52200 seconds appears as 14.
  Log::Info("Quit Game Noti Delay Time {}", *delay / 3600);
  return *delay;
}

NotificationData LocalNotificationController::getARandomNotification() const { return Pick(dailyNotificationDatas); }

NotificationData LocalNotificationController::getARandomQuitGameNotification() const {
  return Pick(quitGameNotificationDatas);
}

void LocalNotificationController::InvokeQuitGameNotification() {
  // The windows of the configuration in force now: a remote document may have come since Start.
  ReadValidTimes();
  Notify(QuitGameNotificationId, GetQuitGameNotiDelayTime(), getARandomQuitGameNotification());
}

void LocalNotificationController::Notify(int notificationId, int delayTime, const NotificationData& notificationData) {
  PendingNotification notification;
  notification.id = notificationId;
  // The delay is a difference between two local times, so it can be added to UTC without a zone
  // conversion.
  notification.fireAtUnixSeconds = DateTime::UtcNow().ToUnixSeconds() + delayTime;
  notification.title = notificationData.title;
  notification.message = notificationData.message;
  notification.ticker = TickerText;
  notification.sound = usingSound;
  notification.vibrate = usingVibrate;
  notification.light = usingLight;
  notification.smallIcon = "icon_garden";
  const Color& iconTint = ServicePalette::ReminderIcon;
  notification.smallIconColor = {iconTint.r, iconTint.g, iconTint.b, iconTint.a};
  notification.largeIcon = "app_icon";
  NotificationScheduler::Instance().Schedule(std::move(notification));
}
