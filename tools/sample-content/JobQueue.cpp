/*
 * Worker threads and the calling thread take job indexes from one atomic counter until none are
 * left, so each job runs once.
 */
#include "JobQueue.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace glendrow::sample {

int JobQueue::Run() {
  std::atomic<std::size_t> next{0};
  std::atomic<int> failures{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < jobs_.size(); i = next++) {
      if (!jobs_[i]()) ++failures;
    }
  };
  unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1, std::max(maxThreads_, 1u));
  std::vector<std::jthread> pool;
  for (unsigned t = 1; t < std::min<std::size_t>(threads, jobs_.size()); ++t) pool.emplace_back(worker);
  worker();
  // Joins the threads, which still use jobs_ and both counters.
  pool.clear();
  jobs_.clear();
  return failures;
}

}  // namespace glendrow::sample
