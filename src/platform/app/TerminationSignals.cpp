/*
 * Catches SIGTERM and SIGINT and answers by phase: while `loading` is set the handler ends the
 * process, afterwards it only raises a flag for the app to poll. Install begins the load,
 * EndLoadAfterFrames sets a countdown, and FrameDone runs it down to close the phase.
 */
#include "platform/app/TerminationSignals.h"

#include <SDL.h>
#include <unistd.h>

#include <atomic>
#include <csignal>

namespace {

std::atomic<bool> loading{false};
std::atomic<bool> quitRequested{false};
int framesUntilLoaded = 0;  // main thread only; 0 while no end of the load is set
bool installed = false;
struct sigaction previousTerm {};
struct sigaction previousInt {};

void OnSignal(int) {
  // Only what is safe in a signal handler: a flag, a write and the exit without clean-up.
  if (loading.load()) {
    static constexpr char Message[] = "oxygrove: ended by a signal during the load; nothing was saved\n";
    ssize_t written = write(STDERR_FILENO, Message, sizeof Message - 1);
    (void)written;
    _exit(0);
  }
  quitRequested.store(true);
}

}  // namespace

void TerminationSignals::Install() {
  loading.store(true);
  framesUntilLoaded = 0;
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  // The old actions are saved only on the first Install: a repeat would save OnSignal itself, and
  // Uninstall could not restore them.
  sigaction(SIGTERM, &action, installed ? nullptr : &previousTerm);
  sigaction(SIGINT, &action, installed ? nullptr : &previousInt);
  installed = true;
}

void TerminationSignals::Uninstall() {
  if (!installed) return;
  sigaction(SIGTERM, &previousTerm, nullptr);
  sigaction(SIGINT, &previousInt, nullptr);
  installed = false;
  loading.store(false);
  quitRequested.store(false);
}

// With 2, the second FrameDone ends the load; 0 or less ends it at once. After the load the call
// does nothing.
void TerminationSignals::EndLoadAfterFrames(int frames) {
  if (!loading.load()) return;
  if (frames <= 0) {
    loading.store(false);
    return;
  }
  framesUntilLoaded = frames;
}

void TerminationSignals::FrameDone() {
  if (framesUntilLoaded > 0 && --framesUntilLoaded == 0) loading.store(false);
}

bool TerminationSignals::Loading() { return loading.load(); }

bool TerminationSignals::QuitRequested() { return quitRequested.load(); }
