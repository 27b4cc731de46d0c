#pragma once
// Device vibration by milliseconds through SDL haptics; a silent no-op where the device has no
// haptic motor. The last request is kept for tests.
#include <cstdint>

class Vibration {
 public:
  static void Vibrate(int32_t milliseconds);
  static bool HasDevice();
  // Tests: how many vibrations were asked for and the length of the last one.
  static int RequestCount();
  static int32_t LastMilliseconds();
  static void ResetRecord();
  // Closes the haptic device (app shutdown).
  static void Shutdown();
};
