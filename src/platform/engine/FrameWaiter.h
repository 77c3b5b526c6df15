#pragma once
// How the main loop spends the time between frames. This one has no input source: it only
// sleeps the thread (headless runs). A windowed loop uses one that also wakes for input.

namespace glendrow::platform {

class FrameWaiter {
 public:
  virtual ~FrameWaiter() = default;
  // Sleeps for `seconds`; input that arrives meanwhile stays queued for the next frame.
  virtual void Sleep(double seconds);
  // Waits until input arrives or `seconds` have passed; true when input arrived.
  virtual bool WaitForInput(double seconds);
};

}  // namespace glendrow::platform
