// Oxygrove: reads the command line, then hands over to the app.
#include <iostream>

#include "app/AnalyticsLink.h"
#include "app/GameScenes.h"
#include "platform/app/App.h"
#include "platform/app/CommandLine.h"
#include "platform/device/UrlOpener.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/EngineHooks.h"
#include "services/ServicesSetup.h"
#include "validation/ShippedAssets.h"

int main(int argc, char** argv) {
  const CommandLine::Result parsed = CommandLine::Parse(argc, argv);
  switch (parsed.action) {
    case CommandLine::Action::ShowHelp: std::cout << CommandLine::Usage(); return 0;
    case CommandLine::Action::ShowVersion: std::cout << "oxygrove " << OXYGROVE_VERSION << "\n"; return 0;
    case CommandLine::Action::Error:
      std::cerr << "oxygrove: " << parsed.error << "\n\n" << CommandLine::Usage();
      return CommandLine::UsageExitCode;
    case CommandLine::Action::Run: break;
  }

  AppConfig config = parsed.config;
  // The installed launcher (com.oxygrove.game.desktop) knows the window by this class.
  config.windowIcon = "art/app/icon.svg";
  config.windowClass = "oxygrove";
  App app(config);
  std::string error;
  if (const int failed = app.Start(error); failed != 0) {
    std::cerr << "oxygrove: " << error << "\n";
    return failed;
  }
  // A game never starts, or saves, on broken rules.
  if (const auto problems = ShippedAssets::Problems(); !problems.empty()) {
    std::cerr << "oxygrove: the game's data is broken, not starting:\n";
    for (const auto& problem : problems) std::cerr << "  " << problem << "\n";
    return 1;
  }
  // Sound, ads, analytics, remote configuration and reminders start once SDL is up and before the
  // first scene; they stop after the game has saved.
  ServicesSetup::Options services;
  services.dataDir = app.DataFolder();
  services.remoteConfigUrl = parsed.config.remoteConfigUrl;
  services.offline = parsed.config.offline;
  services.desktopReminders = !parsed.config.headless;
  ServicesSetup::Configure(services);
  // Headless runs only record the addresses the game opens (the store page of the rate buttons).
  UrlOpener::SetSystemOpening(!parsed.config.headless);
  // Pointer input and script commands exist from the first frame, before any control is made.
  EngineHooks::Ensure();
  AnalyticsLink analytics;
  RegisterGameScenes({.analytics = &analytics});
  SceneManager::LoadScene("Start");
  const int exitCode = app.Run();
  ServicesSetup::Shutdown();
  return exitCode;
}
