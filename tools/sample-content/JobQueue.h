#pragma once
// Collects the slow steps (painting, encoding, speaking) and runs them on all cores. Each job works
// on files of its own, so jobs share nothing but the failure count.

#include <functional>
#include <vector>

namespace glendrow::sample {

class JobQueue {
 public:
  void Add(std::function<bool()> job) { jobs_.push_back(std::move(job)); }
  // Runs and clears the queue; gives the number of jobs that failed.
  int Run();

 private:
  std::vector<std::function<bool()>> jobs_;
};

}  // namespace glendrow::sample
