#include "platform/services/storage/FileSystemCalls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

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

int FileSystemCalls::Rename(const std::string& from, const std::string& to, bool replace) {
  return replace ? ::rename(from.c_str(), to.c_str()) : RenameNoReplace(from, to);
}

int FileSystemCalls::SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int synced = ::fsync(fd);
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

FileSystemCalls& FileSystemCalls::Current() {
  return *current.load(std::memory_order_acquire);
}

FileSystemCalls* FileSystemCalls::Use(FileSystemCalls* calls) {
  return current.exchange(calls ? calls : &systemCalls, std::memory_order_acq_rel);
}

}  // namespace glendrow::platform
