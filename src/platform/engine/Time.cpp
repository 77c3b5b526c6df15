/*
 * Advances the static frame times: Reset records a baseline real time, and BeginFrame measures the
 * real step since the last recorded one.
 */
#include "platform/engine/Time.h"

namespace glendrow::platform {

double Time::realtimeSinceStartup() {
  return clock_ ? clock_->Now() : 0;
}

void Time::Reset(const Clock* clock) {
  clock_ = clock;
  time_ = deltaTime_ = unscaledDeltaTime_ = 0;
  lastReal_ = clock ? clock->Now() : 0;
  fixedDeltaTime_ = 0.02;
  timeScale_ = 1;
  frameCount_ = 0;
}

void Time::BeginFrame(double realNow) {
  unscaledDeltaTime_ = realNow - lastReal_;
  if (unscaledDeltaTime_ < 0) unscaledDeltaTime_ = 0;
  lastReal_ = realNow;
  // A scale of 0 freezes time_ while unscaledDeltaTime_ keeps running.
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  time_ += deltaTime_;
  ++frameCount_;
}

}  // namespace glendrow::platform
