#pragma once
// Frame time as the scene code reads it. The engine sets it at the start of every frame from a
// Clock: the app uses the system clock, tests step a ManualClock by hand.

#include <chrono>

namespace glendrow::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Real seconds since the clock was made.
  virtual double Now() const = 0;
  // Stepped by hand: every run sees the same times at the same frames.
  virtual bool stepped() const { return false; }
};

class SystemClock : public Clock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

class ManualClock : public Clock {
 public:
  double Now() const override { return now_; }
  bool stepped() const override { return stepped_; }
  void Advance(double seconds) { now_ += seconds; }
  // For tests of what frames on a system clock do, where nothing waits for a worker.
  void ActAsSystemClock() { stepped_ = false; }

 private:
  double now_ = 0;
  bool stepped_ = true;
};

class Time {
 public:
  static double time() { return time_; }  // scaled game time at the start of this frame
  static double deltaTime() { return deltaTime_; }
  static double unscaledDeltaTime() { return unscaledDeltaTime_; }
  static double realtimeSinceStartup();  // real time now, also inside a frame
  static double fixedDeltaTime() { return fixedDeltaTime_; }
  static void SetFixedDeltaTime(double seconds) { fixedDeltaTime_ = seconds; }
  static double timeScale() { return timeScale_; }
  static void SetTimeScale(double scale) { timeScale_ = scale < 0 ? 0 : scale; }
  static long frameCount() { return frameCount_; }
  // Whether the engine's clock is stepped by hand (tests, scripted runs at a fixed pace).
  static bool clockStepped() { return clock_ && clock_->stepped(); }

 private:
  friend class Engine;
  static void Reset(const Clock* clock);
  static void BeginFrame(double realNow);

  static inline const Clock* clock_ = nullptr;
  static inline double time_ = 0, deltaTime_ = 0, unscaledDeltaTime_ = 0, lastReal_ = 0;
  static inline double fixedDeltaTime_ = 0.02, timeScale_ = 1;
  static inline long frameCount_ = 0;
};

}  // namespace glendrow::platform
