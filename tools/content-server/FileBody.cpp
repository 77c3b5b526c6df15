#include "FileBody.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace glendrow::tools {

FileBody::FileBody(const std::filesystem::path& file, std::uint64_t end)
    : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)), end_(end) {}

FileBody::~FileBody() {
  if (fd_ >= 0) ::close(fd_);
}

// pread keeps no file position, so the reads of one body need no lock.
std::size_t FileBody::Read(std::uint64_t offset, char* into, std::size_t most) const {
  if (fd_ < 0 || offset >= end_) return 0;
  const auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(most, end_ - offset));
  for (;;) {
    const ssize_t got = ::pread(fd_, into, wanted, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    return got > 0 ? static_cast<std::size_t>(got) : 0;
  }
}

}  // namespace glendrow::tools
