/*
 * Sleeps to a fixed deadline while serving transfers: each wake-up polls them and waits only for
 * the time left, so frequent answers do not stretch the sleep.
 */
#include "platform/services/http/TransferFrameWaiter.h"

#include <chrono>

#include "platform/services/http/Http.h"

namespace glendrow::platform {

void TransferFrameWaiter::Sleep(double seconds) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  for (;;) {
    const double left = std::chrono::duration<double>(until - Clock::now()).count();
    if (left <= 0) return;
    if (!http_.Wait(left)) return inner_.Sleep(left);
    http_.Poll();
  }
}

}  // namespace glendrow::platform
