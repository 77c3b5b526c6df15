/*
 * Sleeps the thread for the whole wait, so WaitForInput reports false; zero or negative seconds
 * return at once.
 */
#include "platform/engine/FrameWaiter.h"

#include <chrono>
#include <thread>

namespace glendrow::platform {

void FrameWaiter::Sleep(double seconds) {
  if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool FrameWaiter::WaitForInput(double seconds) {
  Sleep(seconds);
  return false;
}

}  // namespace glendrow::platform
