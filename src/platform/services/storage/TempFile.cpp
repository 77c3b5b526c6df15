/*
 * Carries data to a target name by way of another file: a constructor writes or opens it, then
 * Sync or Synced, Close and Place take it further. A failure is kept with its errno, and Fail
 * ignores any later one, so the first cause is what gets reported. Until Place succeeds the
 * destructor unlinks the file.
 */
#include "platform/services/storage/TempFile.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <utility>

#include "platform/services/storage/FileSystemCalls.h"

namespace glendrow::platform {

TempFile::TempFile(std::filesystem::path target, std::string_view data) : target_(std::move(target)) {
  std::filesystem::path folder = target_.parent_path();
  if (folder.empty()) folder = ".";
  // Lies in the target's own folder because a rename cannot cross file systems; mkostemp writes
  // the name it picks over the X's.
  path_ = (folder / (std::string(kPrefix) + "XXXXXX")).string();
  fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    // Nothing was created, so the destructor must have no name to unlink.
    path_.clear();
    Fail("cannot create");
    return;
  }
  ::fchmod(fd_, 0644);  // mkstemp makes it 0600; a photo or a cache file is no secret
  if (!WriteAll(data)) Fail("cannot write");
}

TempFile::TempFile(std::filesystem::path target, Filled filled)
    : target_(std::move(target)),
      path_(filled.placed ? target_.string() : std::move(filled.path)),
      inPlace_(filled.placed) {
  fd_ = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd_ < 0) Fail("cannot open");
}

std::string TempFile::NewName(const std::filesystem::path& target) {
  static constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // Seeded again in a forked child, which would otherwise repeat its parent's names, and those of
  // every other child, so that one killed child's leftovers block the names the next one picks.
  thread_local std::mt19937_64 random;
  thread_local pid_t seededIn = 0;
  if (seededIn != ::getpid()) {
    seededIn = ::getpid();
    random.seed(std::random_device{}());
  }
  std::string name(kPrefix);
  for (int i = 0; i < 12; ++i) name += kLetters[random() % kLetters.size()];
  std::filesystem::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  return (folder / name).string();
}

// The source is left with no descriptor to close and no path to unlink.
TempFile::TempFile(TempFile&& other) noexcept
    : target_(std::move(other.target_)),
      path_(std::exchange(other.path_, {})),
      fd_(std::exchange(other.fd_, -1)),
      inPlace_(other.inPlace_),
      placed_(other.placed_),
      error_(std::move(other.error_)),
      errorNumber_(other.errorNumber_) {}

TempFile::~TempFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!placed_ && !path_.empty()) ::unlink(path_.c_str());
}

bool TempFile::WriteAll(std::string_view data) {
  // write may take fewer bytes than asked, so the rest goes round again; an interrupted call is
  // repeated.
  while (!data.empty()) {
    const ssize_t written = ::write(fd_, data.data(), data.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool TempFile::Sync() {
  if (ok() && FileSystemCalls::Current().SyncFile(fd_, path_) != 0) Fail("cannot sync");
  return ok();
}

bool TempFile::Synced(int errorNumber) {
  if (ok() && errorNumber != 0) {
    // Fail takes its reason from errno, so a result obtained elsewhere is put there first.
    errno = errorNumber;
    Fail("cannot sync");
  }
  return ok();
}

bool TempFile::Close() {
  if (fd_ < 0) return ok();
  const int closed = ::close(fd_);
  // Reset even when close failed, as the number may already belong to another file.
  fd_ = -1;
  if (ok() && closed != 0) Fail("cannot close");
  return ok();
}

bool TempFile::Place(bool replace, const std::filesystem::path& name) {
  if (!ok()) return false;
  if (inPlace_) return placed_ = true;
  const std::filesystem::path& to = name.empty() ? target_ : name;
  if (FileSystemCalls::Current().Rename(path_, to.string(), replace) != 0) {
    Fail("cannot rename into");
    return false;
  }
  placed_ = true;
  return true;
}

void TempFile::ClearNameTaken() {
  // Only a taken name is forgiven, which lets Place be called again with another one.
  if (errorNumber_ != EEXIST || placed_) return;
  error_.clear();
  errorNumber_ = 0;
}

void TempFile::Fail(std::string_view what) {
  if (!ok()) return;
  // Read before the message is built, which may change errno.
  errorNumber_ = errno;
  error_ = std::string(what) + " " + target_.string() + ": " + std::strerror(errorNumber_);
}

}  // namespace glendrow::platform
