#pragma once
// Frame time, advanced once per frame by the app's loop (or by tests driving frames).
#include <cstdint>

class Time {
 public:
  static float DeltaTime() { return deltaTime; }  // scaled seconds of this frame
  static float UnscaledDeltaTime() { return unscaledDeltaTime; }
  static double TotalTime() { return totalTime; }  // scaled seconds since start
  static double UnscaledTotalTime() { return unscaledTotalTime; }
  static float TimeScale() { return timeScale; }
  static void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
  static int64_t FrameCount() { return frameCount; }

  // Starts a new frame lasting `unscaledSeconds` of real (or simulated) time.
  static void BeginFrame(float unscaledSeconds);
  static void Reset();

 private:
  static inline float deltaTime = 0;
  static inline float unscaledDeltaTime = 0;
  static inline double totalTime = 0;
  static inline double unscaledTotalTime = 0;
  static inline float timeScale = 1;
  static inline int64_t frameCount = 0;
};
