#pragma once
// A FrameWaiter that keeps the transfers going while the loop sleeps between frames: the sleep is
// spent waiting on the transfers' sockets, and each time one has something to do the client is
// polled, so an answer is taken in (and the next request sent) as it arrives rather than at the
// next frame. Waiting for input is left to the wrapped waiter, which knows the input source.

#include "platform/engine/FrameWaiter.h"

namespace glendrow::platform {

class Http;

class TransferFrameWaiter : public FrameWaiter {
 public:
  TransferFrameWaiter(FrameWaiter& inner, Http& http) : inner_(inner), http_(http) {}

  void Sleep(double seconds) override;
  bool WaitForInput(double seconds) override { return inner_.WaitForInput(seconds); }

 private:
  FrameWaiter& inner_;
  Http& http_;
};

}  // namespace glendrow::platform
