#pragma once
// Owns every running task and resumes them at their points of the frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Task.h"
#include "platform/engine/Yield.h"

namespace glendrow::platform {

class Component;
using TaskId = std::uint64_t;

// One started task: the outermost coroutine frame plus what it waits for now.
class ScheduledTask {
 public:
  TaskId id = 0;
  std::string name;
  Component* owner = nullptr;
  Task::Handle handle;
  bool finished = false;
  bool stopped = false;
  bool running = false;
};

class TaskScheduler {
 public:
  TaskScheduler() = default;
  ~TaskScheduler();
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;

  // Runs the first step at once; returns 0 when the task already ended in that step.
  TaskId Start(Component* owner, std::string name, Task task);
  void Stop(TaskId id);
  void StopNamed(const Component* owner, const std::string& name);
  void StopAll(const Component* owner);
  bool IsRunning(TaskId id) const;
  std::size_t count() const { return tasks_.size(); }

  void Wait(ScheduledTask* root, std::coroutine_handle<> handle, WaitRequest request);
  // The task point of the frame: seconds, next frame, predicates (requests are predicates).
  void ResumeFrameWaits(long frame, double scaledTime, double realTime);
  void ResumeEndOfFrame();
  // How many times tasks have gone on so far (a task's next step may follow from what it did).
  std::uint64_t resumes() const { return resumes_; }
  // Real seconds from `realTime` until the earliest timed wait is due: 0 while a task waits for
  // the next frame (or its end), infinity when none waits on time. Predicates are not timed: they are checked
  // at every frame, whenever one runs.
  double SecondsUntilDue(double scaledTime, double realTime, double timeScale) const;

 private:
  struct PendingWait {
    std::shared_ptr<ScheduledTask> root;
    std::coroutine_handle<> handle;
    WaitRequest request;
    long frame = 0;
    double until = 0;
  };
  bool Ready(const PendingWait& wait, long frame, double scaledTime, double realTime) const;
  void Resume(const std::shared_ptr<ScheduledTask>& task, std::coroutine_handle<> handle);
  void Finish(const std::shared_ptr<ScheduledTask>& task);
  std::shared_ptr<ScheduledTask> Find(const ScheduledTask* raw) const;

  std::vector<std::shared_ptr<ScheduledTask>> tasks_;
  std::vector<PendingWait> waits_;
  std::vector<PendingWait> pending_;  // the waits being looked at by ResumeFrameWaits
  std::vector<PendingWait> endOfFrame_;
  TaskId nextId_ = 1;
  long currentFrame_ = 0;
  std::uint64_t resumes_ = 0;
};

}  // namespace glendrow::platform
