#include "platform/services/images/LatestJobWorker.h"

#ifdef __linux__
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace glendrow::platform {
namespace {

// Nice 10: a frame preempts a decode, yet on a busy core the decode still gets a share (an
// idle-class thread would wait for every other process on the machine). The batch class keeps
// a decode that wakes from preempting the frame that woke it, which nice alone does not: the
// scheduler lets a thread that has slept run at once, and one core then lost a decode's worth
// of a frame to it.
void LowerPriority() {
#ifdef __linux__
  const sched_param none{};
  sched_setscheduler(0, SCHED_BATCH, &none);
  setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace

LatestJobWorker::LatestJobWorker() : thread_([this] { Run(); }) {}

LatestJobWorker::~LatestJobWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    waiting_ = nullptr;
  }
  wake_.notify_one();
  thread_.join();
}

void LatestJobWorker::Submit(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(job);
  }
  wake_.notify_one();
}

bool LatestJobWorker::idle() const {
  std::lock_guard lock(mutex_);
  return !running_ && !waiting_;
}

void LatestJobWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idled_.wait(lock, [this] { return !running_ && !waiting_; });
}

void LatestJobWorker::Run() {
  LowerPriority();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || waiting_; });
    if (stopping_) return;
    std::function<void()> job = std::move(waiting_);
    waiting_ = nullptr;
    running_ = true;
    lock.unlock();
    job();
    job = nullptr;  // what the job holds is released off the lock, before idle is announced
    lock.lock();
    running_ = false;
    if (!waiting_) idled_.notify_all();
  }
}

}  // namespace glendrow::platform
