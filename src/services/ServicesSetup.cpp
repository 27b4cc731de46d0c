/*
 * Applies the start-up options to the process-wide services and takes them down at the end. The
 * data directory is set first because the analytics and reminder files are then located through
 * ServicePaths. Reachability, remote configuration, analytics, reminders and audio follow.
 */
#include "services/ServicesSetup.h"

#include "core/Utillib.h"
#include "platform/ads/AdNetworks.h"
#include "platform/analytics/AnalyticsBackend.h"
#include "platform/audio/AudioMixer.h"
#include "platform/device/NetworkReachability.h"
#include "platform/device/ServicePaths.h"
#include "platform/device/Vibration.h"
#include "platform/notifications/DesktopNotificationSink.h"
#include "platform/notifications/NotificationScheduler.h"
#include "platform/notifications/RecordingNotificationSink.h"
#include "platform/notifications/SystemdUserReminders.h"
#include "platform/remote/RemoteConfigClient.h"

void ServicesSetup::Configure(const Options& options) {
  ServicePaths::SetDataDir(options.dataDir);
  // The override only ever forces the network off; without the option, reachability is left to its
  // normal detection.
  if (options.offline) NetworkReachability::SetOverride(false);
  Utillib::SetReachability([] { return NetworkReachability::IsReachable(); });

  RemoteConfigSettings remote;
  remote.url = options.remoteConfigUrl;
  remote.allowHttp = options.allowHttpRemote;
  RemoteConfigClient::SetInstance(std::make_unique<RemoteConfigClient>(remote));

  AnalyticsSettings analytics;
  analytics.filePath = ServicePaths::File("analytics.jsonl");
  analytics.uploadUrl = options.offline ? "" : options.analyticsUploadUrl;
  AnalyticsBackend::SetInstance(std::make_unique<AnalyticsBackend>(analytics));

  std::unique_ptr<NotificationSink> sink;
  std::unique_ptr<SystemReminders> system;  // user timers: reminders reach a closed game
  if (options.desktopReminders) {
    sink = std::make_unique<DesktopNotificationSink>();
    system = std::make_unique<SystemdUserReminders>();
  } else {
    // system stays null on this branch, so the scheduler is built without user timers.
    sink = std::make_unique<RecordingNotificationSink>();
  }
  NotificationScheduler::SetInstance(std::make_unique<NotificationScheduler>(ServicePaths::File("notifications.json"),
                                                                             std::move(sink), std::move(system)));
  // SoundManager::Awake opens the mixer as well, so Open has to tolerate a second call.
  AudioMixer::Open();
}

void ServicesSetup::Shutdown() {
  // Passing null gives up the instance Configure installed, and the same goes for analytics below.
  RemoteConfigClient::SetInstance(nullptr);
  AnalyticsBackend::SetInstance(nullptr);
  AdNetworks::Reset();
  AudioMixer::Close();
  Vibration::Shutdown();
}
