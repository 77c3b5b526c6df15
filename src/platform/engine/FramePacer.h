#pragma once
// Paces the app's main loop, so that a screen that does not change costs next to nothing and a
// moving one runs at most at the display's rate, whether or not the display holds each present
// to its refresh (vsync is missing or ignored on many virtual machines and remote desktops).
//
// After each frame the loop calls WaitForNextFrame. While the engine is busy (a frame was asked
// for, a task went on, a task waits for the next frame, or an activity such as a transfer is
// under way) the next frame starts one frame interval after the last one started; input that
// arrives meanwhile stays queued for it. When it is quiet, the loop waits for input or for the
// earliest timed task, but at most kIdlePollSeconds, so that what the loop is not told about (a
// new location reading, a predicate a task waits on) is still looked at a few times a second.
// Input wakes a quiet loop at once, never sooner than one interval after the last frame began.

#include <cstdint>
#include <functional>
#include <vector>

namespace glendrow::platform {

class Clock;
class Engine;
class FrameWaiter;

class FramePacer {
 public:
  static constexpr double kDefaultFrameRate = 60;
  static constexpr double kIdlePollSeconds = 0.25;

  // Frames per second: the display's refresh rate (0 when unknown: 60), capped by maxFps (0: no cap).
  static double FrameRate(int displayHz, int maxFps);

  FramePacer(const Clock& clock, FrameWaiter& waiter, double framesPerSecond);
  // Something besides the engine that keeps the loop busy while it returns true.
  void AddActivity(std::function<bool()> busy);

  void WaitForNextFrame(const Engine& engine);

 private:
  bool Busy(const Engine& engine);
  double WakeTime(const Engine& engine, double now, double earliest);

  const Clock& clock_;
  FrameWaiter& waiter_;
  double interval_;
  double lastStart_;
  std::uint64_t resumesSeen_ = 0;
  std::vector<std::function<bool()>> activities_;
};

}  // namespace glendrow::platform
