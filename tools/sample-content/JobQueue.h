#pragma once
// Collects the slow steps (painting, encoding, speaking) and runs them on all cores. Each job works
// on files of its own, so jobs share nothing but the failure count.

#include <functional>
#include <vector>

namespace glendrow::sample {

class JobQueue {
 public:
  // A tool run from the build takes a few threads only: the machine builds other things meanwhile.
  explicit JobQueue(unsigned maxThreads = 16) : maxThreads_(maxThreads) {}

  void Add(std::function<bool()> job) { jobs_.push_back(std::move(job)); }
  // Runs and clears the queue; gives the number of jobs that failed.
  int Run();

 private:
  unsigned maxThreads_;
  std::vector<std::function<bool()>> jobs_;
};

}  // namespace glendrow::sample
