#pragma once

#include <sys/resource.h>

#include <csignal>

namespace glendrow::test {

// Caps the size of the files this process writes, so a write past the cap fails with EFBIG as a
// full disk fails with ENOSPC (a real kernel error, no root needed); lifted again at the end.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldSignal_ = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of killing us
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, oldSignal_);
  }
  bool set = false;

 private:
  rlimit old_{};
  void (*oldSignal_)(int) = SIG_DFL;
};

}  // namespace glendrow::test
