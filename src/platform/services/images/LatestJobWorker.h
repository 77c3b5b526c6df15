#pragma once
// One background thread for decodes that must not stall a frame. It runs one job at a time; a
// job handed in while another runs waits in a single slot, and a newer one takes that slot, so work
// for a picture that has been superseded is never started. The thread runs below the main thread's
// priority: on one core a frame preempts a decode, not the other way round. Destroying the worker
// drops the waiting job and waits for the running one, so a job may use what its owner owns.
// The browser's page has one thread: there the jobs run on it between frames (WebLatestJobWorker.cpp).

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace glendrow::platform {

class LatestJobWorker {
 public:
  LatestJobWorker();
  ~LatestJobWorker();
  LatestJobWorker(const LatestJobWorker&) = delete;
  LatestJobWorker& operator=(const LatestJobWorker&) = delete;

  // Replaces the job waiting to run, if any.
  void Submit(std::function<void()> job);
  // No job runs or waits.
  bool idle() const;
  // Blocks until idle: for runs on a fixed clock, which take a job's result at a defined frame.
  void WaitIdle();

 private:
  friend struct WebTurn;  // the browser's turns run one waiting job each
  void Run();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idled_;
  std::function<void()> waiting_;
  bool running_ = false;
  [[maybe_unused]] bool stopping_ = false;  // the thread's; the page's one-thread worker stops nothing
  std::thread thread_;
};

}  // namespace glendrow::platform
