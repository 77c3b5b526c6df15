#pragma once
// Waits between frames on SDL's event queue: a quiet loop wakes as soon as any event is queued
// (input, a window being uncovered). The event stays queued for the next frame's input poll.

#include <memory>

#include "platform/engine/FrameWaiter.h"

namespace glendrow::platform {

class SdlContext;

class SdlFrameWaiter : public FrameWaiter {
 public:
  SdlFrameWaiter();
  ~SdlFrameWaiter() override;
  bool WaitForInput(double seconds) override;

 private:
  std::shared_ptr<SdlContext> context_;
};

}  // namespace glendrow::platform
