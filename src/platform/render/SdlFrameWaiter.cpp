#include "platform/render/SdlFrameWaiter.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/SdlContext.h"

namespace glendrow::platform {

SdlFrameWaiter::SdlFrameWaiter() : context_(SdlContext::Acquire(false)) {}

SdlFrameWaiter::~SdlFrameWaiter() = default;

bool SdlFrameWaiter::WaitForInput(double seconds) {
  if (!context_) return FrameWaiter::WaitForInput(seconds);
  // Rounded up: waking a little late is better than waking early and waiting again.
  const int milliseconds = static_cast<int>(std::ceil(seconds * 1000));
  return SDL_WaitEventTimeout(nullptr, milliseconds) == 1;
}

}  // namespace glendrow::platform
