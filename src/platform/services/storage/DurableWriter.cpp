#include "platform/services/storage/DurableWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>
#include <vector>

#include "platform/services/storage/Files.h"

namespace glendrow::platform {

DurableWriter::DurableWriter() : worker_([this] { Work(); }) {}

DurableWriter::~DurableWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  worker_.join();
}

std::shared_ptr<const PendingWrite> DurableWriter::ReplaceWithWritten(std::string path, std::string filled,
                                                                      std::uint64_t bytes) {
  auto result = std::make_shared<PendingWrite>();
  {
    std::lock_guard lock(mutex_);
    const bool first = jobs_.empty();
    if (first) firstQueued_ = std::chrono::steady_clock::now();
    jobs_.push_back(Job{std::move(path), std::move(filled), result});
    queuedBytes_ += bytes;
  }
  // The worker wakes for every file, to start writing it out while the batch gathers.
  wake_.notify_one();
  return result;
}

void DurableWriter::Flush() {
  {
    std::lock_guard lock(mutex_);
    if (jobs_.empty()) return;
    flushing_ = true;
  }
  wake_.notify_one();
}

bool DurableWriter::BatchReady() const {
  return stopping_ || flushing_ || jobs_.size() >= kBatchFiles || queuedBytes_ >= kBatchBytes;
}

// The disk writes each file as it comes, beside the downloads, so the batch's sync at the end
// finds little left to write. Only a start: the sync still decides what is durable.
void DurableWriter::StartWritingOut(std::unique_lock<std::mutex>& lock) {
  std::vector<std::string> files;
  for (; writingOut_ < jobs_.size(); ++writingOut_) files.push_back(jobs_[writingOut_].filled);
  lock.unlock();
  for (const std::string& file : files) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
  }
  lock.lock();
}

void DurableWriter::Work() {
  for (;;) {
    std::deque<Job> batch;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and every queued write is done
      while (!BatchReady() && std::chrono::steady_clock::now() < firstQueued_ + kGatherTime) {
        StartWritingOut(lock);
        wake_.wait_until(lock, firstQueued_ + kGatherTime,
                         [this] { return BatchReady() || writingOut_ < jobs_.size(); });
      }
      batch.swap(jobs_);
      writingOut_ = 0;
      queuedBytes_ = 0;
      flushing_ = false;
    }
    std::vector<Files::Replacement> replacements;
    replacements.reserve(batch.size());
    for (const Job& job : batch) replacements.push_back({job.path, {}, job.filled});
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
