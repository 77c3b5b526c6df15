// LatestJobWorker in the browser: the page has one thread, so a waiting job runs on it between
// frames, from a zero-delay timer, one job a turn. A frame thus never waits for more than one job,
// and a job handed in before its turn still replaces the one waiting; one that a job hands in
// waits for the next turn. The workers take turns, so a busy one never starves another. WaitIdle
// runs the waiting jobs at once.
#include <emscripten/eventloop.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/services/images/LatestJobWorker.h"

namespace glendrow::platform {

struct WebTurn {
  static void RunOne(LatestJobWorker& worker) {
    if (worker.waiting_) worker.Run();
  }
};

namespace {

std::vector<LatestJobWorker*>& Workers() {
  static std::vector<LatestJobWorker*> workers;
  return workers;
}

bool turnScheduled = false;

void ScheduleTurn();

// Runs the jobs waiting at the first worker that has one; the others come first next time.
void TakeTurn(void*) {
  turnScheduled = false;
  auto& workers = Workers();
  auto busy = [](const LatestJobWorker* worker) { return !worker->idle(); };
  const auto next = std::find_if(workers.begin(), workers.end(), busy);
  if (next == workers.end()) return;
  LatestJobWorker* worker = *next;
  std::rotate(next, next + 1, workers.end());
  WebTurn::RunOne(*worker);
  if (std::any_of(workers.begin(), workers.end(), busy)) ScheduleTurn();
}

void ScheduleTurn() {
  if (turnScheduled) return;
  turnScheduled = true;
  emscripten_set_timeout(TakeTurn, 0, nullptr);
}

}  // namespace

LatestJobWorker::LatestJobWorker() {
  Workers().push_back(this);
}

LatestJobWorker::~LatestJobWorker() {
  auto& workers = Workers();
  workers.erase(std::remove(workers.begin(), workers.end(), this), workers.end());
}

void LatestJobWorker::Submit(std::function<void()> job) {
  waiting_ = std::move(job);
  ScheduleTurn();
}

bool LatestJobWorker::idle() const {
  return !running_ && !waiting_;
}

void LatestJobWorker::WaitIdle() {
  while (waiting_) Run();
}

void LatestJobWorker::Run() {
  std::function<void()> job = std::exchange(waiting_, nullptr);
  running_ = true;
  job();
  job = nullptr;  // what the job holds is released before idle is announced, as on a thread
  running_ = false;
}

}  // namespace glendrow::platform
