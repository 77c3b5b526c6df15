/*
 * Turns requests to sync and rename into Linux system calls, made through an object that can be
 * exchanged while the program runs. Callers fetch the set in use from an atomic pointer, which
 * starts at the system's own set and returns to it when given null. SyncFiles makes its
 * single-file syncs through the virtual SyncFile, so a set that overrides only that one still sees
 * them.
 */
#include "platform/services/storage/FileSystemCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>

namespace glendrow::platform {
namespace {

FileSystemCalls systemCalls;
// Writes are made on worker threads as well as the main thread.
std::atomic<FileSystemCalls*> current{&systemCalls};

// Without replacing: renameat2 where the file system has it, else a hard link (which never
// replaces either) and the old name removed.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // These two say that the flag is not supported, so the link is tried. Any other errno, EEXIST
  // among them, is the final answer.
  if (errno != EINVAL && errno != ENOSYS) return -1;
#endif
  if (::link(from.c_str(), to.c_str()) != 0) return -1;
  ::unlink(from.c_str());
  return 0;
}

}  // namespace

int FileSystemCalls::SyncFile(int fd, const std::string&) {
  return ::fsync(fd);
}

FileSystemCalls::Synced FileSystemCalls::SyncFiles(const std::vector<OpenFile>& files) {
  Synced synced{std::vector<int>(files.size(), 0)};
  std::vector<int>& errors = synced.errors;
  if (files.size() == 1) {
    // A 0 in errors means success, so a failure that left errno at 0 is recorded as EIO.
    if (SyncFile(files[0].fd, files[0].path) != 0) errors[0] = errno ? errno : EIO;
    return synced;
  }
  std::vector<dev_t> devices;
  bool failed = false;
  for (const OpenFile& file : files) {
    struct stat status {};
    failed = ::fstat(file.fd, &status) != 0;
    if (failed) break;
    // One syncfs covers a whole device: files on devices 5, 5 and 9 take two calls.
    if (std::find(devices.begin(), devices.end(), status.st_dev) != devices.end()) continue;
    devices.push_back(status.st_dev);
    failed = ::syncfs(file.fd) != 0;
    if (failed) break;
  }
  synced.fileSystems = !failed && !files.empty();
  if (!failed) return synced;
  for (std::size_t i = 0; i < files.size(); ++i)
    if (SyncFile(files[i].fd, files[i].path) != 0) errors[i] = errno ? errno : EIO;
  return synced;
}

int FileSystemCalls::Rename(const std::string& from, const std::string& to, bool replace) {
  return replace ? ::rename(from.c_str(), to.c_str()) : RenameNoReplace(from, to);
}

int FileSystemCalls::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int synced = ::fsync(fd);
  // close may change errno, and the caller needs the one from fsync.
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

FileSystemCalls& FileSystemCalls::Current() {
  return *current.load(std::memory_order_acquire);
}

// The set is not owned and must outlive its use; passing the answer back in restores the earlier
// one.
FileSystemCalls* FileSystemCalls::Use(FileSystemCalls* calls) {
  return current.exchange(calls ? calls : &systemCalls, std::memory_order_acq_rel);
}

}  // namespace glendrow::platform
