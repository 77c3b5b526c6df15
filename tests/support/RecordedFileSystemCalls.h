#pragma once
// The file layer's sync and rename calls, recorded while this object lives: each call made by a
// durable write, in order, with the path it was made for (the temp file for a sync, the target for
// a rename, the folder for a folder sync). The system's calls still run, unless `fault` answers an
// errno for the call: then that call fails with it, as a full disk or a failing device would.

#include <errno.h>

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
  };

  RecordedFileSystemCalls() : previous_(Use(this)) {}
  ~RecordedFileSystemCalls() override { Use(previous_); }
  RecordedFileSystemCalls(const RecordedFileSystemCalls&) = delete;
  RecordedFileSystemCalls& operator=(const RecordedFileSystemCalls&) = delete;

  // Answers an errno to make the call fail with, or 0 to let it run.
  std::function<int(const Call&)> fault;

  std::vector<Call> calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  void Clear() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

  int SyncFile(int fd, const std::string& path) override {
    return Run({Kind::SyncFile, path, {}}, [&] { return previous_->SyncFile(fd, path); });
  }
  int Rename(const std::string& from, const std::string& to, bool replace) override {
    return Run({Kind::Rename, to, from}, [&] { return previous_->Rename(from, to, replace); });
  }
  int SyncFolder(const std::string& folder) override {
    return Run({Kind::SyncFolder, folder, {}}, [&] { return previous_->SyncFolder(folder); });
  }

 private:
  template <class Real>
  int Run(Call call, Real real) {
    int error = 0;
    {
      std::lock_guard lock(mutex_);
      calls_.push_back(call);
      if (fault) error = fault(call);
    }
    if (error == 0) return real();
    errno = error;
    return -1;
  }

  FileSystemCalls* previous_;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

}  // namespace glendrow::test
