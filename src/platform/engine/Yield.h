#pragma once
// What a Task can wait for. Each awaitable names the point of the frame where the task goes on
// (see the frame order in Engine.h). A wait begun in one frame is first checked in the next
// frame, except WaitForEndOfFrame, which goes on at the end of the frame it was begun in.

#include <functional>

#include "platform/engine/Coroutine.h"
#include "platform/engine/Task.h"

namespace glendrow::platform {

enum class WaitKind { ScaledSeconds, RealSeconds, NextFrame, Until, EndOfFrame };

struct WaitRequest {
  WaitKind kind;
  double seconds = 0;
  std::function<bool()> predicate;
};

// Hands the suspended task to the current engine's scheduler.
void ScheduleWait(ScheduledTask* root, std::coroutine_handle<> handle, WaitRequest request);

template <WaitKind Kind>
struct BasicWait {
  WaitRequest request{Kind};
  bool await_ready() const noexcept { return false; }
  void await_suspend(Task::Handle h) { ScheduleWait(h.promise().root, h, std::move(request)); }
  void await_resume() const noexcept {}
};

struct WaitForSeconds : BasicWait<WaitKind::ScaledSeconds> {
  explicit WaitForSeconds(double seconds) { request.seconds = seconds; }
};
struct WaitForSecondsRealtime : BasicWait<WaitKind::RealSeconds> {
  explicit WaitForSecondsRealtime(double seconds) { request.seconds = seconds; }
};
struct NextFrame : BasicWait<WaitKind::NextFrame> {};
struct WaitForEndOfFrame : BasicWait<WaitKind::EndOfFrame> {};
// GCC 12 destroys the captures of a lambda written inside the co_await expression twice; with
// captures that own something (a shared_ptr, a string), make the WaitUntil a named local first.
struct WaitUntil : BasicWait<WaitKind::Until> {
  explicit WaitUntil(std::function<bool()> predicate) { request.predicate = std::move(predicate); }
};

}  // namespace glendrow::platform
