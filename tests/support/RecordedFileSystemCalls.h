#pragma once
// The file layer's sync and rename calls, recorded while this object lives: each call made by a
// durable write, in order, with the path it was made for (the temp file for a sync, the target for
// a rename, the folder for a folder sync). The system's calls still run, unless `fault` answers an
// errno for the call: then that call fails with it, as a full disk or a failing device would.

#include <errno.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/storage/FileSystemCalls.h"

namespace glendrow::test {

class RecordedFileSystemCalls : public platform::FileSystemCalls {
 public:
  enum class Kind { SyncFile, Rename, SyncFolder };
  struct Call {
    Kind kind;
    std::string path;  // the file synced, the name renamed to, or the folder synced
    std::string from;  // a rename's temp file
    // A file's sync made by a sync of its whole file system, which made earlier renames last too.
    bool fileSystem = false;
  };

  RecordedFileSystemCalls() : previous_(Use(this)) {}
  // Waits for the calls still running in here (a writer's thread inside a batch's sync), so that
  // none of them touches this object once it is gone.
  ~RecordedFileSystemCalls() override {
    Use(previous_);
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [&] { return running_ == 0; });
  }
  RecordedFileSystemCalls(const RecordedFileSystemCalls&) = delete;
  RecordedFileSystemCalls& operator=(const RecordedFileSystemCalls&) = delete;

  // Answers an errno to make the call fail with, or 0 to let it run.
  std::function<int(const Call&)> fault;

  std::vector<Call> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  // The number of files synced together by each batch's sync, in order.
  std::vector<std::size_t> batches() const {
    std::lock_guard lock(mutex_);
    return batches_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    batches_.clear();
  }

  int SyncFile(int fd, const std::string& path) override {
    return Run({Kind::SyncFile, path, {}}, [&] { return previous_->SyncFile(fd, path); });
  }
  // Each file is recorded as synced on its own; those the fault lets through are synced together.
  Synced SyncFiles(const std::vector<OpenFile>& files) override {
    const Running running(*this);
    Synced synced{std::vector<int>(files.size(), 0)};
    std::vector<OpenFile> passed;
    std::vector<std::size_t> at, recorded;
    for (std::size_t i = 0; i < files.size(); ++i) {
      synced.errors[i] = Record({Kind::SyncFile, files[i].path, {}}, &recorded.emplace_back());
      if (synced.errors[i] != 0) continue;
      passed.push_back(files[i]);
      at.push_back(i);
    }
    const Synced real = previous_->SyncFiles(passed);
    for (std::size_t j = 0; j < at.size(); ++j) synced.errors[at[j]] = real.errors[j];
    synced.fileSystems = real.fileSystems;
    std::lock_guard lock(mutex_);
    batches_.push_back(files.size());
    for (std::size_t i : at)
      if (recorded[i] < calls_.size()) calls_[recorded[i]].fileSystem = real.fileSystems;
    return synced;
  }
  int Rename(const std::string& from, const std::string& to, bool replace) override {
    return Run({Kind::Rename, to, from}, [&] { return previous_->Rename(from, to, replace); });
  }
  int SyncFolder(const std::string& folder) override {
    return Run({Kind::SyncFolder, folder, {}}, [&] { return previous_->SyncFolder(folder); });
  }

 private:
  class Running {
   public:
    explicit Running(RecordedFileSystemCalls& calls) : calls_(calls) {
      std::lock_guard lock(calls_.mutex_);
      ++calls_.running_;
    }
    ~Running() {
      std::lock_guard lock(calls_.mutex_);
      --calls_.running_;
      calls_.idle_.notify_all();
    }
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    RecordedFileSystemCalls& calls_;
  };

  // Answers the errno the fault gives the call, or 0.
  int Record(const Call& call, std::size_t* at = nullptr) {
    std::lock_guard lock(mutex_);
    if (at) *at = calls_.size();
    calls_.push_back(call);
    return fault ? fault(call) : 0;
  }
  template <class Real>
  int Run(Call call, Real real) {
    const Running running(*this);
    const int error = Record(call);
    if (error == 0) return real();
    errno = error;
    return -1;
  }

  FileSystemCalls* previous_;
  mutable std::mutex mutex_;
  std::condition_variable idle_;
  int running_ = 0;  // calls in here now
  std::vector<Call> calls_;
  std::vector<std::size_t> batches_;
};

}  // namespace glendrow::test
