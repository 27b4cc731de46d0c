/*
 * Advances frame time; timeScale affects only deltaTime and totalTime, so at scale 0 the unscaled
 * values still advance.
 */
#include "platform/time/Time.h"

void Time::BeginFrame(float unscaledSeconds) {
  unscaledDeltaTime = unscaledSeconds;
  deltaTime = unscaledSeconds * timeScale;
  unscaledTotalTime += unscaledSeconds;
  totalTime += deltaTime;
  ++frameCount;
}

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0;
  totalTime = unscaledTotalTime = 0;
  timeScale = 1;
  frameCount = 0;
}
