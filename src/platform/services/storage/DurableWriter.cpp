#include "platform/services/storage/DurableWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/services/storage/FileSystemCalls.h"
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
  return Queue(Job{std::move(path), std::move(filled), {}, nullptr, bytes, std::make_shared<PendingWrite>()});
}

std::shared_ptr<const PendingWrite> DurableWriter::ReplaceLatest(std::string path, std::string data) {
  const std::uint64_t bytes = data.size();
  return QueueLatest(std::move(path), Job{{}, {}, std::move(data), nullptr, bytes});
}

std::shared_ptr<const PendingWrite> DurableWriter::ReplaceLatest(std::string path,
                                                                 std::function<std::string()> make,
                                                                 std::uint64_t bytes) {
  return QueueLatest(std::move(path), Job{{}, {}, {}, std::move(make), bytes});
}

std::shared_ptr<const PendingWrite> DurableWriter::QueueLatest(std::string path, Job latest) {
  {
    std::lock_guard lock(mutex_);
    for (Job& queued : jobs_)
      if (queued.filled.empty() && queued.path == path) {
        queuedBytes_ -= queued.bytes;
        queued.bytes = latest.bytes;
        queuedBytes_ += queued.bytes;
        queued.data = std::move(latest.data);
        queued.make = std::move(latest.make);
        return queued.result;
      }
  }
  latest.path = std::move(path);
  latest.result = std::make_shared<PendingWrite>();
  return Queue(std::move(latest));
}

std::shared_ptr<const PendingWrite> DurableWriter::Queue(Job job) {
  std::shared_ptr<const PendingWrite> result = job.result;
  {
    std::lock_guard lock(mutex_);
    if (jobs_.empty()) firstQueued_ = std::chrono::steady_clock::now();
    queuedBytes_ += job.bytes;
    jobs_.push_back(std::move(job));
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
//
// A new file is renamed into place here too, while its folder's entries and its inode are still
// unwritten from its creation: renamed after the sync, each would be written again (on a file
// system without a journal every such block counts twice), and its folder synced once more. Only
// a file with nothing under its name is placed early, never over an older copy, which stays
// whole until the new one is durable.
void DurableWriter::StartWritingOut(std::unique_lock<std::mutex>& lock) {
  struct Started {
    std::size_t at;
    std::string temp, path;
  };
  std::vector<Started> files;
  for (; writingOut_ < jobs_.size(); ++writingOut_)
    if (const Job& job = jobs_[writingOut_]; !job.filled.empty())
      files.push_back({writingOut_, job.filled, job.path});
  lock.unlock();
  std::vector<std::size_t> placed;
  for (const Started& file : files) {
    const int fd = ::open(file.temp.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    ::close(fd);
    if (FileSystemCalls::Current().Rename(file.temp, file.path, false) == 0) placed.push_back(file.at);
  }
  lock.lock();
  // Only this thread takes jobs off the queue, so the places still hold.
  for (std::size_t at : placed) jobs_[at].placed = true;
}

// The oldest queued files, up to a batch's worth: writes that piled up behind a slow sync go in
// batches of the usual size too, so the end of one never releases more answers at once than a
// batch is meant to hold. What is left waits as a batch of its own.
std::deque<DurableWriter::Job> DurableWriter::TakeBatch() {
  std::deque<Job> batch;
  std::uint64_t bytes = 0;
  while (!jobs_.empty() && batch.size() < kBatchFiles && bytes < kBatchBytes) {
    bytes += jobs_.front().bytes;
    batch.push_back(std::move(jobs_.front()));
    jobs_.pop_front();
  }
  queuedBytes_ -= bytes;
  writingOut_ -= std::min(writingOut_, batch.size());
  if (jobs_.empty())
    flushing_ = false;
  else
    firstQueued_ = std::chrono::steady_clock::now();
  return batch;
}

void DurableWriter::Make(std::deque<Job>& batch) {
  std::erase_if(batch, [](Job& job) {
    if (!job.make) return false;
    try {
      job.data = std::exchange(job.make, nullptr)();
      return false;
    } catch (const std::exception& e) {
      Complete(*job.result, false, e.what());
      return true;
    }
  });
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
      StartWritingOut(lock);  // files that came while a sync ran are placed like the others
      batch = TakeBatch();
    }
    Make(batch);
    std::vector<Files::Replacement> replacements;
    replacements.reserve(batch.size());
    for (const Job& job : batch) replacements.push_back({job.path, job.data, job.filled, job.placed});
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
