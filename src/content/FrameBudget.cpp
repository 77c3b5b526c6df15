/*
 * Admits work by comparing this frame's running tallies with the share.
 */
#include "content/FrameBudget.h"

#include <chrono>

namespace glendrow::content {

bool FrameBudget::HasRoom() {
  // Tallies reset only here, so call this before timing a frame's first Item.
  if (frame_ != platform::Time::frameCount()) {
    frame_ = platform::Time::frameCount();
    spent_ = 0;
    items_ = 0;
  }
  if (!clock_ && platform::Time::clockStepped()) return items_ < steppedItems_;
  return spent_ < seconds_;
}

double FrameBudget::Now() {
  if (clock_) return clock_->Now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace glendrow::content
