#pragma once
// What the app tells the services at start-up, and their orderly end.
#include <string>

class ServicesSetup {
 public:
  struct Options {
    std::string dataDir;             // analytics.jsonl and notifications.json live here
    std::string remoteConfigUrl;     // --remote-config-url; empty: no remote configuration
    bool allowHttpRemote = false;    // plain http for the remote document (tests only)
    bool offline = false;            // --offline: no network, whatever the interfaces say
    std::string analyticsUploadUrl;  // optional: events are also POSTed here (https)
    bool desktopReminders = true;    // shown on the desktop and handed to its user timers; false (headless
                                     // runs): due reminders are only recorded
  };

  // Call once after SDL is up and before the first scene loads.
  static void Configure(const Options& options);
  // Call once when the app ends: stops the workers and closes the audio device.
  static void Shutdown();
};
