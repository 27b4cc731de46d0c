/*
 * Starts a program with its input and output tied to /dev/null, then polls until it ends or its
 * time is up. Run turns every outcome into one int through ExitCode or the negative constants.
 */
#include "platform/device/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace {
constexpr long PollNanoseconds = 2'000'000;

int ExitCode(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  // A program ended by signal 9 gives 137.
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return ChildProcess::NotStarted;
}
}  // namespace

int ChildProcess::Run(const std::vector<std::string>& arguments, double timeLimitSeconds) {
  if (arguments.empty()) return NotStarted;
  // posix_spawnp wants non-const pointers. They point into `copies`, which must therefore stay
  // unchanged until the call returns.
  std::vector<std::string> copies = arguments;
  std::vector<char*> argv;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return NotStarted;

  // A limit of 1 s gives 501 polls 2 ms apart; the added one means even a limit of 0 checks once.
  const long long polls = static_cast<long long>(timeLimitSeconds * 1e9 / PollNanoseconds) + 1;
  for (long long i = 0; i < polls; ++i) {
    int status = 0;
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) return ExitCode(status);
    if (done < 0) return NotStarted;
    const timespec pause{0, PollNanoseconds};
    nanosleep(&pause, nullptr);
  }
  kill(child, SIGKILL);
  int status = 0;
  // Waits for the killed child so that it does not stay behind as a zombie.
  waitpid(child, &status, 0);
  return TimedOut;
}
