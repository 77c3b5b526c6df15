/*
 * Runs each connection on its own thread and joins the thread afterwards. The mutex guards only
 * the list; joins happen outside it, so a slow one holds up nobody else using the list.
 */
#include "ConnectionThreads.h"

#include <iterator>
#include <utility>

namespace glendrow::tools {

void ConnectionThreads::enqueue(std::function<void()> serve) {
  JoinFinished();
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([serve = std::move(serve), finished] {
    serve();
    // Set last, so JoinFinished waits only for the thread's exit.
    finished->store(true);
  });
  std::lock_guard lock(mutex_);
  workers_.push_back(Worker{std::move(thread), std::move(finished)});
}

void ConnectionThreads::shutdown() {
  std::list<Worker> workers;
  {
    std::lock_guard lock(mutex_);
    // Emptying the list lets the destructor call shutdown again harmlessly.
    workers.swap(workers_);
  }
  for (Worker& worker : workers) worker.thread.join();
}

void ConnectionThreads::JoinFinished() {
  std::list<Worker> done;
  {
    std::lock_guard lock(mutex_);
    for (auto it = workers_.begin(); it != workers_.end();) {
      // Taken first, because splice moves the node into `done`.
      auto next = std::next(it);
      if (it->finished->load()) done.splice(done.end(), workers_, it);
      it = next;
    }
  }
  for (Worker& worker : done) worker.thread.join();
}

}  // namespace glendrow::tools
