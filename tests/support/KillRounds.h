#pragma once
// Kills a saving process at random moments. Each round forks a child that saves in a loop and
// reports every finished save's number through a pipe; the parent lets zero to two saves finish
// (so kills also land mid-load and early in the loop while the run still makes progress), waits
// up to 3 ms more, kills the child with SIGKILL, reads what it reported and hands the highest
// number to `check`, which looks at what was left on the disk and answers the number it found.
// The rounds stop at the first failure (what follows a broken save only repeats it), and a round
// that hangs fails the test within seconds.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "support/RoundDeadline.h"

namespace glendrow::test {

// `saveForever(reportFd)` never returns (the child only ends by the kill); `check(confirmed)`
// answers the number of the last save found complete. Answers the last such number.
template <class SaveForever, class Check>
int KillRounds(int rounds, unsigned seed, SaveForever saveForever, Check check) {
  std::mt19937 random(seed);
  int confirmed = 0;
  auto read = [](int fd, int& n) { return ::read(fd, &n, sizeof n) == sizeof n; };
  const pid_t parent = getpid();
  for (int round = 0; round < rounds && !::testing::Test::HasFailure(); ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    RoundDeadline deadline(20, "kill round " + std::to_string(round));
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
      ADD_FAILURE() << "no pipe";
      break;
    }
    const pid_t child = fork();
    if (child == 0) {
      RoundDeadline::DieWithParent(parent);
      close(pipeFds[0]);
      saveForever(pipeFds[1]);
      _exit(4);
    }
    close(pipeFds[1]);
    int reported = 0;
    for (int wait = std::uniform_int_distribution(0, 2)(random); wait > 0; --wait)
      if (read(pipeFds[0], reported)) confirmed = reported;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with code " << WEXITSTATUS(status);
    while (read(pipeFds[0], reported)) confirmed = reported;
    close(pipeFds[0]);
    confirmed = check(confirmed);
  }
  return confirmed;
}

}  // namespace glendrow::test
