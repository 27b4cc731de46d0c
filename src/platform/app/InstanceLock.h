#pragma once
// One running app per data folder: an exclusive lock on a file in it, held while the app runs and
// let go by the system when the process ends, however it ends. Two writers on one save would
// lose each other's progress.
#include <string>

class InstanceLock {
 public:
  static constexpr const char* FileName = "oxygrove.lock";

  InstanceLock() = default;
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Takes the lock on `folder`; false with a reason when another app holds it (naming its process
  // when known) or the lock file cannot be made.
  bool Acquire(const std::string& folder, std::string& reason);
  void Release();
  bool Held() const { return descriptor >= 0; }

 private:
  int descriptor = -1;
};
