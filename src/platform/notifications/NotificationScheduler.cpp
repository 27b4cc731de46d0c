/*
 * Keeps the pending reminders in memory and rewrites the whole file after each change. The
 * constructor loads the file, Schedule and Cancel edit the list and keep the system service in
 * step, and Poll takes out what is due. The systemTimer flag of each entry decides who shows it:
 * the system when set, otherwise the sink. The list holds at most one entry per identifier.
 */
#include "platform/notifications/NotificationScheduler.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/device/ServicePaths.h"
#include "platform/log/Log.h"
#include "platform/notifications/DesktopNotificationSink.h"
#include "platform/resources/JsonDepth.h"

namespace {
std::unique_ptr<NotificationScheduler>& Current() {
  static std::unique_ptr<NotificationScheduler> scheduler;
  return scheduler;
}
}  // namespace

NotificationScheduler::NotificationScheduler(std::string filePath, std::unique_ptr<NotificationSink> sink,
                                             std::unique_ptr<SystemReminders> system)
    : filePath(std::move(filePath)), sink(std::move(sink)), system(std::move(system)) {
  Load();
}

// Whatever systemTimer the caller set is overwritten by whether the system accepted the reminder.
void NotificationScheduler::Schedule(PendingNotification notification) {
  // The system replaces a timer of the same identifier itself.
  notification.systemTimer = system && system->Schedule(notification);
  const PendingNotification* replaced = Find(notification.id);
  // If the system held the old reminder but did not take the new one, its old timer would still
  // fire, so it is cancelled. This must come before the erase, which invalidates the pointer from
  // Find.
  if (replaced && replaced->systemTimer && !notification.systemTimer && system) system->Cancel(notification.id);
  std::erase_if(pending, [&](const PendingNotification& n) { return n.id == notification.id; });
  pending.push_back(std::move(notification));
  Save();
}

// An unknown identifier changes nothing and does not touch the file.
void NotificationScheduler::Cancel(int32_t id) {
  const PendingNotification* found = Find(id);
  if (!found) return;
  if (found->systemTimer && system) system->Cancel(id);
  std::erase_if(pending, [&](const PendingNotification& n) { return n.id == id; });
  Save();
}

void NotificationScheduler::CancelAll() {
  for (const PendingNotification& n : pending)
    if (n.systemTimer && system) system->Cancel(n.id);
  pending.clear();
  Save();
}

// The pointer leads into the list, so it is good only until the next change to it.
const PendingNotification* NotificationScheduler::Find(int32_t id) const {
  for (const PendingNotification& n : pending)
    if (n.id == id) return &n;
  return nullptr;
}

// A reminder due exactly now counts as due. The result includes those the system shows, so it can
// exceed the number passed to the sink.
int NotificationScheduler::Poll(DateTime now) {
  double nowSeconds = now.ToUnixSeconds();
  std::vector<PendingNotification> due;
  std::erase_if(pending, [&](const PendingNotification& n) {
    if (n.fireAtUnixSeconds > nowSeconds) return false;
    // Copied out so that the showing loop does not depend on the list, which a sink could change
    // through the scheduler.
    due.push_back(n);
    return true;
  });
  if (due.empty()) return 0;
  // Saved before showing, so a reminder is never shown twice after a crash in the sink. One that
  // the system shows is only dropped here.
  Save();
  for (const PendingNotification& n : due)
    if (!n.systemTimer) sink->Show(n);
  return static_cast<int>(due.size());
}

void NotificationScheduler::Load() {
  std::error_code error;
  if (filePath.empty() || !std::filesystem::is_regular_file(filePath, error)) return;
  std::ifstream in(filePath, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Parsing with exceptions off yields a discarded value for bad text, and text nested too deeply
  // becomes null; neither is an array, so one check below covers both.
  nlohmann::json document = JsonDepth::WithinLimit(text) ? nlohmann::json::parse(text, nullptr, false) : nullptr;
  if (!document.is_array()) {
    Log::Error("Pending reminders in {} are unreadable; starting with none", filePath);
    return;
  }
  for (const nlohmann::json& entry : document) {
    PendingNotification n = PendingNotification::FromJson(entry);
    // When the file repeats an identifier, the later entry wins.
    std::erase_if(pending, [&](const PendingNotification& p) { return p.id == n.id; });
    pending.push_back(std::move(n));
  }
}

void NotificationScheduler::Save() const {
  if (filePath.empty()) return;
  nlohmann::json document = nlohmann::json::array();
  for (const PendingNotification& n : pending) document.push_back(n.ToJson());
  // Written beside and renamed over, so a kill mid-write leaves the previous file whole.
  // A write that fails takes its temporary with it.
  std::string temporary = filePath + ".tmp";
  std::error_code error;
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << document.dump(2);
    // Closing here flushes the buffer, so a failure of the last write shows in the stream state
    // before the rename can replace the good file.
    out.close();
    if (!out) {
      Log::Error("Could not write pending reminders to {}", temporary);
      std::filesystem::remove(temporary, error);
      return;
    }
  }
  std::filesystem::rename(temporary, filePath, error);
  if (error) {
    Log::Error("Could not save pending reminders to {}: {}", filePath, error.message());
    std::filesystem::remove(temporary, error);
  }
}

// Creates the default scheduler on first use, without a system service, so reminders scheduled
// through it go to the sink.
NotificationScheduler& NotificationScheduler::Instance() {
  auto& current = Current();
  if (!current)
    current = std::make_unique<NotificationScheduler>(ServicePaths::File("notifications.json"),
                                                      std::make_unique<DesktopNotificationSink>());
  return *current;
}

// Destroys the previous scheduler, so references from Instance must not be kept across this call.
// Passing null makes the next Instance call build the default again.
void NotificationScheduler::SetInstance(std::unique_ptr<NotificationScheduler> scheduler) {
  Current() = std::move(scheduler);
}
