#pragma once
// Durable file replacement off the main thread, so a frame never waits for the disk. The caller
// writes a file's bytes to a temp file of its own (TempFile::NewName) (a download does so as the
// body arrives), or hands over bytes it holds (a preference snapshot, a feed body); the writer's
// thread makes a batch of such files durable through Files::ReplaceFiles (one file-system sync,
// the renames, one sync per folder where a rename came after it). A sync costs about the same for one file as
// for many, so a batch gathers until kBatchFiles files or kBatchBytes bytes are queued, the caller calls
// Flush() (nothing more is coming for now), or kGatherTime has passed since its first file; meanwhile each
// queued file's writing out to the disk is started, so the sync has less to wait for. A batch holds no more
// than that: all its writes are done at one moment, and the caller answers for them in one frame, so the
// batch's size is also that frame's work. The caller polls the returned write between frames (or settles it,
// waiting); once it is done and succeeded, the file is complete under its final name and survives a crash.
// Destroying the writer finishes every queued write first, so no file is left half-replaced by an orderly
// exit.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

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
  static constexpr std::size_t kBatchFiles = 1024;
  static constexpr std::uint64_t kBatchBytes = std::uint64_t{16} << 20;
  static constexpr std::chrono::milliseconds kGatherTime{250};

  DurableWriter();
  ~DurableWriter();
  DurableWriter(const DurableWriter&) = delete;
  DurableWriter& operator=(const DurableWriter&) = delete;

  // For a file whose `bytes` bytes the caller has written to `filled` (made by
  // TempFile::NewName beside `path`) and closed: the temp file is synced and renamed over `path`
  // in a coming batch, with no second copy of its bytes. When nothing is at `path`, the rename
  // comes first, as soon as the writer takes the file, and the batch's sync makes file and name
  // durable together: the complete file is under its name before it is durable, which only a
  // caller that trusts it no sooner than the write is done may ask for (a download, vouched
  // for by keys saved afterwards). Should the write fail, the file is removed from there again.
  std::shared_ptr<const PendingWrite> ReplaceWithWritten(std::string path, std::string filled,
                                                         std::uint64_t bytes);
  // For a file whose bytes the caller holds: written to a temp file and made durable in a coming
  // batch. A write of the same path that is still queued takes the newer bytes instead, and both
  // callers get its result, so saves asked for faster than the disk takes them write only the
  // newest; one already being written is followed by this one, never overtaken by it.
  std::shared_ptr<const PendingWrite> ReplaceLatest(std::string path, std::string data);
  // The same for bytes that `make` makes on the writer's thread (a snapshot joined into a file's
  // text there, so the frame that asks pays only for taking it); `bytes` is their size. A `make`
  // that throws fails the write with the reason.
  std::shared_ptr<const PendingWrite> ReplaceLatest(std::string path, std::function<std::string()> make,
                                                    std::uint64_t bytes);
  // Starts a batch with what is queued now, without waiting for more.
  void Flush();
  // Waits until `write` (one of this writer's) is done and answers whether it succeeded. In the
  // browser, where nothing may wait, a write is in place at once and durable only with the sync
  // that follows: this answers at once whether it was put in place.
  bool Settle(const PendingWrite& write);
  // A write that never reached the writer: failed with `error`, or succeeded when it is empty.
  static std::shared_ptr<const PendingWrite> Finished(std::string error);
  // Marks `write` done with its outcome.
  static void Complete(PendingWrite& write, bool succeeded, std::string error = {}, int errorNumber = 0);

 private:
  struct Job {
    std::string path;
    std::string filled;  // empty when the bytes are in data
    std::string data;
    std::function<std::string()> make;  // makes data, on the writer's thread
    std::uint64_t bytes = 0;
    std::shared_ptr<PendingWrite> result;
    bool placed = false;  // filled was renamed to path before the sync
  };
  std::shared_ptr<const PendingWrite> Queue(Job job);
  std::shared_ptr<const PendingWrite> QueueLatest(std::string path, Job latest);
  // Makes the data of the batch's jobs that have a `make`; those that fail are completed here
  // and taken out.
  static void Make(std::deque<Job>& batch);
  std::deque<Job> TakeBatch();
  bool BatchReady() const;
  void StartWritingOut(std::unique_lock<std::mutex>& lock);
  void Work();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable settled_;  // a batch's results are in
  std::deque<Job> jobs_;
  std::size_t writingOut_ = 0;  // queued files whose writing out has been started
  std::uint64_t queuedBytes_ = 0;
  std::chrono::steady_clock::time_point firstQueued_;
  bool flushing_ = false;
  bool stopping_ = false;
  std::thread worker_;
};

inline void DurableWriter::Complete(PendingWrite& write, bool succeeded, std::string error, int errorNumber) {
  write.succeeded_ = succeeded;
  write.error_ = std::move(error);
  write.errorNumber_ = errorNumber;
  write.done_.store(true, std::memory_order_release);
}

inline std::shared_ptr<const PendingWrite> DurableWriter::Finished(std::string error) {
  auto result = std::make_shared<PendingWrite>();
  const bool succeeded = error.empty();
  Complete(*result, succeeded, std::move(error));
  return result;
}

}  // namespace glendrow::platform
