#pragma once
// The three calls that make a written file durable: syncing the file, renaming it into place and
// syncing its folder. Every durable write makes them through the set in use, so a test can put a
// recording set in and see that each write makes all three, in that order; the system's own calls
// are the default. Each answers as the system call does: 0, or -1 with errno set.

#include <string>
#include <vector>

namespace glendrow::platform {

class FileSystemCalls {
 public:
  virtual ~FileSystemCalls() = default;

  // fsync(2) of the open file at `path`.
  virtual int SyncFile(int fd, const std::string& path);
  struct OpenFile {
    int fd;
    std::string path;
  };
  struct Synced {
    std::vector<int> errors;  // 0 or the errno, per file
    // Whole file systems were synced: the files' names, and every rename made before, last too.
    bool fileSystems = false;
  };
  // Makes the written data of every file durable at once. The system's way is one syncfs(2) per
  // file system, one flush of the disk's cache for the lot where an fsync per file costs a flush
  // each (syncfs reports write errors since Linux 5.8). Only when it fails is each file synced on
  // its own, to tell which one failed. A lone file (a preference save) gets its fsync, which need
  // not wait for what other files have written meanwhile.
  virtual Synced SyncFiles(const std::vector<OpenFile>& files);
  // rename(2); with `replace` false an existing `to` is never replaced (EEXIST instead).
  virtual int Rename(const std::string& from, const std::string& to, bool replace);
  // Opens the folder and fsyncs it, so a rename in it survives a power cut.
  virtual int SyncFolder(const std::string& folder);

  static FileSystemCalls& Current();
  // Puts `calls` in place of the set in use (nullptr: the system's) and answers the one replaced.
  static FileSystemCalls* Use(FileSystemCalls* calls);
};

}  // namespace glendrow::platform
