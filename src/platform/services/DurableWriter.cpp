/*
 * Runs file replacements on worker threads fed from one queue. Replace queues a job and returns
 * the result object the job shares; a worker takes the job under the mutex and writes with it
 * released. On destruction the workers drain the queue before they are joined.
 */
#include "platform/services/DurableWriter.h"

#include <string_view>
#include <utility>

#include "platform/services/Files.h"

namespace glendrow::platform {

DurableWriter::DurableWriter(int workers) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

DurableWriter::~DurableWriter() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a worker between its check and its sleep can't miss the wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

std::shared_ptr<const PendingWrite> DurableWriter::Replace(std::string path,
                                                           std::vector<std::uint8_t> bytes) {
  auto result = std::make_shared<PendingWrite>();
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(Job{std::move(path), std::move(bytes), result});
  }
  wake_.notify_one();
  return result;
}

void DurableWriter::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and every queued write is done
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    std::string_view data(reinterpret_cast<const char*>(job.bytes.data()), job.bytes.size());
    job.result->succeeded_ = Files::ReplaceFile(job.path, data, job.result->error_);
    // Stored last with release order: a reader that sees it through an acquire load also sees the
    // outcome and error text.
    job.result->done_.store(true, std::memory_order_release);
  }
}

}  // namespace glendrow::platform
