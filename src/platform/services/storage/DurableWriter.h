#pragma once
// Durable file replacement off the main thread, so a frame never waits for the disk. A worker
// takes every write queued so far as one batch through Files::ReplaceFiles (temp files, one
// file-system sync, renames, one sync per folder): while one batch syncs the next one gathers,
// so the syncs per file fall as the files come faster. The caller polls the returned write between frames;
// once it is done and succeeded, the file is complete under its final name and survives a crash. Destroying
// the writer finishes every queued write first, so no file is left half-replaced by an orderly exit.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace glendrow::platform {

class PendingWrite {
 public:
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  // Read only once isDone() is true.
  bool succeeded() const { return succeeded_; }
  const std::string& error() const { return error_; }
  // The errno of the failure, 0 on success.
  int errorNumber() const { return errorNumber_; }

 private:
  friend class DurableWriter;
  std::atomic<bool> done_{false};
  bool succeeded_ = false;
  std::string error_;
  int errorNumber_ = 0;
};

class DurableWriter {
 public:
  explicit DurableWriter(int workers = 1);
  ~DurableWriter();
  DurableWriter(const DurableWriter&) = delete;
  DurableWriter& operator=(const DurableWriter&) = delete;

  std::shared_ptr<const PendingWrite> Replace(std::string path, std::vector<std::uint8_t> bytes);

 private:
  struct Job {
    std::string path;
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<PendingWrite> result;
  };
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};

}  // namespace glendrow::platform
