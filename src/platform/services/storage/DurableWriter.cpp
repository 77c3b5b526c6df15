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
  return Queue(Job{std::move(path), std::move(filled), {}, std::make_shared<PendingWrite>()}, bytes);
}

std::shared_ptr<const PendingWrite> DurableWriter::ReplaceLatest(std::string path, std::string data) {
  {
    std::lock_guard lock(mutex_);
    for (Job& queued : jobs_)
      if (queued.filled.empty() && queued.path == path) {
        queuedBytes_ += data.size();
        queuedBytes_ -= queued.data.size();
        queued.data = std::move(data);
        return queued.result;
      }
  }
  const std::uint64_t bytes = data.size();
  return Queue(Job{std::move(path), {}, std::move(data), std::make_shared<PendingWrite>()}, bytes);
}

std::shared_ptr<const PendingWrite> DurableWriter::Queue(Job job, std::uint64_t bytes) {
  std::shared_ptr<const PendingWrite> result = job.result;
  {
    std::lock_guard lock(mutex_);
    if (jobs_.empty()) firstQueued_ = std::chrono::steady_clock::now();
    jobs_.push_back(std::move(job));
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

bool DurableWriter::Settle(const PendingWrite& write) {
  if (!write.isDone()) Flush();
  std::unique_lock lock(mutex_);
  settled_.wait(lock, [&] { return write.isDone(); });
  return write.succeeded();
}

bool DurableWriter::BatchReady() const {
  return stopping_ || flushing_ || jobs_.size() >= kBatchFiles || queuedBytes_ >= kBatchBytes;
}

// The disk writes each file as it comes, beside the downloads, so the batch's sync at the end
// finds little left to write. Only a start: the sync still decides what is durable.
void DurableWriter::StartWritingOut(std::unique_lock<std::mutex>& lock) {
  std::vector<std::string> files;
  for (; writingOut_ < jobs_.size(); ++writingOut_)
    if (!jobs_[writingOut_].filled.empty()) files.push_back(jobs_[writingOut_].filled);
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
    for (const Job& job : batch) replacements.push_back({job.path, job.data, job.filled});
    Files::ReplaceFiles(replacements);
    for (std::size_t i = 0; i < batch.size(); ++i) {
      Files::Replacement& replaced = replacements[i];
      Complete(*batch[i].result, replaced.succeeded, std::move(replaced.error), replaced.errorNumber);
    }
    // Taken once, so a Settle that found its write not yet done is already waiting.
    { std::lock_guard lock(mutex_); }
    settled_.notify_all();
  }
}

}  // namespace glendrow::platform
