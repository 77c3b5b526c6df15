#pragma once
// Kill tests fork children and wait on pipes, so a fault in what they test (a save that never
// returns, a download that never answers, a payload that grows without end) would otherwise show
// only as ctest's time-out minutes later. A round arms a deadline of its own; when it passes, the
// alarm writes the round's name and ends the test process with a failure. A child started with
// DieWithParent() ends with it, so no child is left running after such a failure.

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace glendrow::test {

class RoundDeadline {
 public:
  // `what` names the round in the failure message.
  RoundDeadline(unsigned seconds, const std::string& what) {
    const std::string text = "\nFAILED: " + what + " did not end within " + std::to_string(seconds) +
                             " s (a hang or a runaway in what it tests)\n";
    length_ = std::min(text.size(), sizeof message_);
    std::memcpy(message_, text.data(), length_);
    struct sigaction action {};
    action.sa_handler = &RoundDeadline::Expire;
    sigaction(SIGALRM, &action, nullptr);
    alarm(seconds);
  }
  ~RoundDeadline() { alarm(0); }
  RoundDeadline(const RoundDeadline&) = delete;
  RoundDeadline& operator=(const RoundDeadline&) = delete;

  // Called first thing in a forked child: the child is killed when the test process ends.
  static void DieWithParent(pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(5);  // the parent ended before the request took hold
  }

 private:
  // Only async-signal-safe calls here.
  static void Expire(int) {
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, message_, length_);
    _exit(1);
  }

  static inline char message_[256];
  static inline std::size_t length_ = 0;
};

}  // namespace glendrow::test
