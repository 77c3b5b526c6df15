#include "platform/engine/FramePacer.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameWaiter.h"

namespace glendrow::platform {

double FramePacer::FrameRate(int displayHz, int maxFps) {
  const double display = displayHz > 0 ? displayHz : kDefaultFrameRate;
  return maxFps > 0 ? std::min<double>(display, maxFps) : display;
}

FramePacer::FramePacer(const Clock& clock, FrameWaiter& waiter, double framesPerSecond)
    : clock_(clock), waiter_(waiter), interval_(1 / framesPerSecond), lastStart_(clock.Now()) {}

void FramePacer::AddActivity(std::function<bool()> busy) {
  activities_.push_back(std::move(busy));
}

bool FramePacer::Busy(const Engine& engine) {
  const std::uint64_t resumes = engine.tasks().resumes();
  const bool resumed = std::exchange(resumesSeen_, resumes) != resumes;
  if (engine.nextFrameRequested() || resumed) return true;
  return std::any_of(activities_.begin(), activities_.end(), [](const auto& busy) { return busy(); });
}

double FramePacer::WakeTime(const Engine& engine, double now, double earliest) {
  if (Busy(engine)) return earliest;
  return std::max(earliest, now + std::min(engine.SecondsUntilTaskDue(), kIdlePollSeconds));
}

void FramePacer::WaitForNextFrame(const Engine& engine) {
  const double earliest = lastStart_ + interval_;
  const double now = clock_.Now();
  const double wake = WakeTime(engine, now, earliest);
  if (now < earliest) waiter_.Sleep(earliest - now);
  // Less than half a millisecond is no wait at all (and rounding error after the sleep).
  if (const double left = wake - clock_.Now(); left > 0.0005) waiter_.WaitForInput(left);
  // On time, keep the cadence (late wake-ups of a sleep do not add up); late, start afresh.
  const double start = clock_.Now();
  lastStart_ = start >= earliest && start < earliest + interval_ ? earliest : start;
}

}  // namespace glendrow::platform
