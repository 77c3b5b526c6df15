#include "platform/services/storage/DurableWriter.h"

#include <utility>

#include "platform/services/storage/Files.h"

namespace glendrow::platform {

DurableWriter::DurableWriter(int workers) {
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

DurableWriter::~DurableWriter() {
  {
    std::lock_guard lock(mutex_);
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
    std::deque<Job> batch;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and every queued write is done
      batch.swap(jobs_);
    }
    std::vector<Files::Replacement> replacements;
    replacements.reserve(batch.size());
    for (const Job& job : batch)
      replacements.push_back({job.path, {reinterpret_cast<const char*>(job.bytes.data()), job.bytes.size()}});
    Files::ReplaceFiles(replacements);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      PendingWrite& result = *batch[i].result;
      result.succeeded_ = replacements[i].succeeded;
      result.error_ = std::move(replacements[i].error);
      result.errorNumber_ = replacements[i].errorNumber;
      result.done_.store(true, std::memory_order_release);
    }
  }
}

}  // namespace glendrow::platform
