#include "platform/notifications/DesktopNotificationSink.h"

#include <sys/wait.h>
#include <unistd.h>

#include "platform/log/Log.h"

std::vector<std::string> DesktopNotificationSink::Arguments(const PendingNotification& notification) {
  // "--" ends the options: a title starting with '-' stays a title.
  return {"notify-send", "--app-name=Oxygrove", "--", notification.title, notification.message};
}

void DesktopNotificationSink::Show(const PendingNotification& notification) {
  std::vector<std::string> arguments = Arguments(notification);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  // Fork twice so the notifier is adopted by init and never lingers as a zombie of the game.
  pid_t child = fork();
  if (child < 0) {
    Log::Error("Could not show reminder {}: fork failed", notification.id);
    return;
  }
  if (child == 0) {
    pid_t grandchild = fork();
    if (grandchild == 0) {
      execvp(argv[0], argv.data());
      _exit(127);
    }
    _exit(grandchild < 0 ? 1 : 0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  Log::Info("Reminder {} handed to the desktop", notification.id);
}
