#pragma once
// Plans the two reminders: a daily one, planned again at every start, trip to the background and
// quit for a random moment inside the allowed window some days ahead, and a quit-game one, planned whenever the app
// goes to the background (or the player quits), inside the next allowed window. Windows and days come from the game
// configuration, read once when the controller starts.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "services/NotificationData.h"
#include "services/TimePicker.h"
#include "services/ValidTime.h"

class LocalNotificationController : public Component {
 public:
  static inline LocalNotificationController* instance = nullptr;

  static constexpr int DailyNotificationId = 99999;
  static constexpr int QuitGameNotificationId = 88888;
  // The line a phone's status bar shows as the reminder arrives: the game's name.
  static constexpr const char* TickerText = "Oxygrove";

  int secondsPerDay = 86400;
  int delaySeconds = 86400;
  bool usingSound = true;
  bool usingVibrate = true;
  bool usingLight = true;
  TimePicker StartValildTime;
  TimePicker EndValidTime;
  std::vector<ValidTime> dailyNotiValidTimes;
  std::vector<ValidTime> quitGameNotiValidTimes;
  std::vector<NotificationData> dailyNotificationDatas;
  std::vector<NotificationData> quitGameNotificationDatas;
  bool isNotiTest = false;

  void InvokeQuitGameNotification();
  // Replaces the pending daily reminder with one counted from now.
  void PlanDailyReminder();
  int GetDailyNotiDelayTime();
  int GetQuitGameNotiDelayTime();
  NotificationData getARandomNotification() const;
  NotificationData getARandomQuitGameNotification() const;
  void Notify(int notificationId, int delayTime, const NotificationData& notificationData);

  // Reads the windows from the configuration (done at start).
  void ReadValidTimes();
  // Parses "HH:MM:SS-HH:MM:SS,..."; a window that does not follow the format, or does not end
  // after it starts, is logged and left out.
  static std::vector<ValidTime> ParseValidTimes(const std::string& text);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  static std::optional<TimePicker> ParseTime(const std::string& text);
  static int NowSecondsOfDay();
};
