/*
 * Runs coroutines in steps tied to the frame. Start takes over a task's handle and runs it to its
 * first suspension; Wait files what it awaits under the root task, and ResumeFrameWaits or
 * ResumeEndOfFrame later resumes the very handle that suspended, which may belong to a nested
 * task. Each wait shares ownership of the task record but not of the coroutine frame, so the
 * stopped flag must be checked before a stored handle is used.
 */
#include "platform/engine/TaskScheduler.h"

#include <algorithm>
#include <cassert>
#include <limits>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace glendrow::platform {

// A nested task hands control straight to the caller waiting for it. The outermost one has no
// continuation, so it marks the record finished and returns to Resume, which tears it down.
std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& promise = h.promise();
  if (promise.continuation) return promise.continuation;
  if (promise.root) promise.root->finished = true;
  return std::noop_coroutine();
}

// The exception ends here after being logged. The coroutine then reaches its final suspension, so
// a caller awaiting this task goes on as if it had ended normally.
void Task::promise_type::unhandled_exception() const noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("Task ended by an exception: ") + e.what());
  } catch (...) {
    Log::Error("Task ended by an exception");
  }
}

TaskScheduler::~TaskScheduler() {
  waits_.clear();
  pending_.clear();
  endOfFrame_.clear();
  for (auto& task : tasks_)
    if (task->handle) task->handle.destroy();
}

TaskId TaskScheduler::Start(Component* owner, std::string name, Task task) {
  if (!task.valid()) return 0;
  auto scheduled = std::make_shared<ScheduledTask>();
  scheduled->id = nextId_++;
  scheduled->name = std::move(name);
  scheduled->owner = owner;
  scheduled->handle = task.release();
  // The root and the entry in tasks_ must be in place before the first step, because that step may
  // call Wait, which looks the root up.
  scheduled->handle.promise().root = scheduled.get();
  tasks_.push_back(scheduled);
  Resume(scheduled, scheduled->handle);
  return scheduled->finished || scheduled->stopped ? 0 : scheduled->id;
}

void TaskScheduler::Resume(const std::shared_ptr<ScheduledTask>& task, std::coroutine_handle<> handle) {
  ++resumes_;
  task->running = true;
  handle.resume();
  task->running = false;
  if (task->finished || task->stopped) Finish(task);
}

void TaskScheduler::Finish(const std::shared_ptr<ScheduledTask>& task) {
  // Set even while the task is running: Resume sees the flag when the step returns and calls
  // Finish again to destroy the frame.
  task->stopped = true;
  if (task->running) return;  // a task that stops itself is torn down once its step returns
  if (task->handle) {
    // Destroying the outermost frame also destroys any awaited inner tasks it holds.
    auto handle = std::exchange(task->handle, {});
    // The stored handle is already empty here, so a destructor in the frame that stops this task
    // again can't destroy it twice.
    handle.destroy();
  }
  std::erase(tasks_, task);
}

std::shared_ptr<ScheduledTask> TaskScheduler::Find(const ScheduledTask* raw) const {
  for (const auto& task : tasks_)
    if (task.get() == raw) return task;
  return nullptr;
}

void TaskScheduler::Stop(TaskId id) {
  // Loops over a copy because Finish erases from tasks_.
  for (auto& task : std::vector(tasks_))
    if (task->id == id) Finish(task);
}

void TaskScheduler::StopNamed(const Component* owner, const std::string& name) {
  for (auto& task : std::vector(tasks_))
    if (task->owner == owner && task->name == name) Finish(task);
}

void TaskScheduler::StopAll(const Component* owner) {
  for (auto& task : std::vector(tasks_))
    if (task->owner == owner) Finish(task);
}

bool TaskScheduler::IsRunning(TaskId id) const {
  return std::any_of(tasks_.begin(), tasks_.end(),
                     [id](const auto& task) { return task->id == id && !task->stopped; });
}

void TaskScheduler::Wait(ScheduledTask* root, std::coroutine_handle<> handle, WaitRequest request) {
  auto owner = Find(root);
  assert(owner && "a task awaited outside a started coroutine");
  if (!owner) return;
  // The deadline stays 0 for kinds that don't wait on time.
  PendingWait wait{owner, handle, std::move(request), currentFrame_, 0};
  if (wait.request.kind == WaitKind::ScaledSeconds) wait.until = Time::time() + wait.request.seconds;
  if (wait.request.kind == WaitKind::RealSeconds)
    wait.until = Time::realtimeSinceStartup() + wait.request.seconds;
  if (wait.request.kind == WaitKind::EndOfFrame)
    endOfFrame_.push_back(std::move(wait));
  else
    waits_.push_back(std::move(wait));
}

bool TaskScheduler::Ready(const PendingWait& wait, long frame, double scaledTime, double realTime) const {
  // A wait filed during the task point of frame 7 can't be ready before frame 8, even for zero
  // seconds. currentFrame_ moves only in ResumeFrameWaits, so a wait filed earlier in frame 8
  // still carries 7 and may go on in that same frame.
  if (wait.frame >= frame) return false;
  switch (wait.request.kind) {
    case WaitKind::ScaledSeconds:
      return scaledTime >= wait.until;
    case WaitKind::RealSeconds:
      return realTime >= wait.until;
    case WaitKind::NextFrame:
    case WaitKind::EndOfFrame:
      return true;
    case WaitKind::Until:
      // A missing predicate counts as met.
      return !wait.request.predicate || wait.request.predicate();
  }
  return true;
}

void TaskScheduler::ResumeFrameWaits(long frame, double scaledTime, double realTime) {
  currentFrame_ = frame;
  // The two lists trade places every frame and keep their storage: no allocation per frame.
  std::swap(pending_, waits_);
  // Tasks resumed here file their new waits in waits_, so this list doesn't change under the loop
  // and the new waits are left for a later pass.
  for (PendingWait& wait : pending_) {
    // A task resumed earlier in this loop may have stopped this one, and its handle would then be
    // dangling.
    if (wait.root->stopped) continue;
    if (Ready(wait, frame, scaledTime, realTime))
      Resume(wait.root, wait.handle);
    else
      waits_.push_back(std::move(wait));
  }
  pending_.clear();
}

double TaskScheduler::SecondsUntilDue(double scaledTime, double realTime, double timeScale) const {
  if (!endOfFrame_.empty()) return 0;  // begun after this frame's end: they go on at the next
  double due = std::numeric_limits<double>::infinity();
  for (const PendingWait& wait : waits_) {
    if (wait.root->stopped) continue;
    if (wait.request.kind == WaitKind::NextFrame) return 0;
    if (wait.request.kind == WaitKind::RealSeconds) due = std::min(due, wait.until - realTime);
    if (wait.request.kind == WaitKind::ScaledSeconds && timeScale > 0)
      due = std::min(due, (wait.until - scaledTime) / timeScale);
  }
  // An overdue wait gives a negative difference, which becomes 0.
  return std::max(0.0, due);
}

void TaskScheduler::ResumeEndOfFrame() {
  // The list is taken out first, so a task that waits for the end of frame again goes on at the
  // next one instead of looping here.
  auto pending = std::exchange(endOfFrame_, {});
  for (auto& wait : pending)
    if (!wait.root->stopped) Resume(wait.root, wait.handle);
}

}  // namespace glendrow::platform
