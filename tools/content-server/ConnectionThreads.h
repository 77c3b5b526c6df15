#pragma once
// The server's task queue: every accepted connection gets a thread of its own for as long as it
// stays open, so a client that keeps many connections alive never waits for a free worker (a fixed
// pool would hold the extra ones back until a kept-alive connection timed out). Threads whose
// connection has ended are joined as new ones start and at shutdown.

#include <httplib.h>

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace glendrow::tools {

class ConnectionThreads : public httplib::TaskQueue {
 public:
  ~ConnectionThreads() override { shutdown(); }

  void enqueue(std::function<void()> serve) override;
  // Waits for every connection's thread to end.
  void shutdown() override;

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  void JoinFinished();

  std::mutex mutex_;
  std::list<Worker> workers_;
};

}  // namespace glendrow::tools
