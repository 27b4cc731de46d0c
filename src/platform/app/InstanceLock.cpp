#include "platform/app/InstanceLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string_view>

namespace {

std::string LockPath(const std::string& folder) {
  return (std::filesystem::path(folder) / InstanceLock::FileName).string();
}

// The holder writes its process id into the file; a later starter names it in its message.
std::string HolderOf(int descriptor) {
  char text[32] = {};
  const ssize_t count = pread(descriptor, text, sizeof text - 1, 0);
  std::string_view id(text, count > 0 ? static_cast<size_t>(count) : 0);
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.remove_suffix(1);
  return id.empty() ? std::string() : " (process " + std::string(id) + ")";
}

void WriteHolder(int descriptor) {
  const std::string id = std::to_string(getpid()) + "\n";
  // Only a later starter's message reads it: a failed write costs nothing else.
  if (ftruncate(descriptor, 0) == 0) (void)!pwrite(descriptor, id.data(), id.size(), 0);
}

}  // namespace

InstanceLock::~InstanceLock() { Release(); }

bool InstanceLock::Acquire(const std::string& folder, std::string& reason) {
  Release();
  // Close-on-exec: a program the game starts (a browser, a notifier) must not inherit the lock.
  const int file = open(LockPath(folder).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (file < 0) {
    reason = "cannot make its lock file " + LockPath(folder) + " (" + std::strerror(errno) + ")";
    return false;
  }
  if (flock(file, LOCK_EX | LOCK_NB) != 0) {
    const int failure = errno;
    reason = failure == EWOULDBLOCK ? "another game is already running on it" + HolderOf(file)
                                    : "cannot lock " + LockPath(folder) + " (" + std::strerror(failure) + ")";
    close(file);
    return false;
  }
  descriptor = file;
  WriteHolder(descriptor);
  return true;
}

void InstanceLock::Release() {
  if (descriptor < 0) return;
  // Closing lets the lock go; the file stays, so a starter never races one that removes it.
  close(descriptor);
  descriptor = -1;
}
