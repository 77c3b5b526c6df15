// A process killed at any moment of a save must leave a store that is wholly the old state or
// wholly the new one. A child saves in a loop and reports each finished save through a pipe;
// the parent kills it at random points and checks what a fresh store loads.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include "platform/engine/Log.h"
#include "platform/services/PreferenceStore.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

// Derivable from the counter alone, and of a length that varies from a few bytes to a few
// kilobytes, so a torn write would show as a mismatch.
std::string Payload(int counter) {
  static const std::vector<std::string> letters = {"a", "ą", "č", "ė", "š", "ž", "🐦", "\"", "\\", "\n"};
  std::string text = std::to_string(counter) + ":";
  std::size_t length = static_cast<std::size_t>(counter * 7919 % 6000);
  for (std::size_t i = 0; text.size() < length; ++i) text += letters[(counter + i) % letters.size()];
  return text;
}

[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd) {
  PreferenceStore store(file);
  for (int counter = store.GetInt("counter") + 1;; ++counter) {
    store.SetString("payload", Payload(counter));
    store.SetInt("counter", counter);
    store.SetString("other", counter % 2 ? "odd" : "");
    if (!store.Save()) _exit(2);
    if (write(reportFd, &counter, sizeof counter) != sizeof counter) _exit(3);
  }
}

// Reads one reported counter; false at the end of the pipe.
bool ReadReport(int fd, int& counter) {
  std::size_t got = 0;
  auto* bytes = reinterpret_cast<char*>(&counter);
  while (got < sizeof counter) {
    ssize_t n = read(fd, bytes + got, sizeof counter - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  return true;
}

TEST(PreferenceStoreKillTest, KilledSavesLeaveACompleteOldOrNewState) {
  test::TempDir dir;
  const auto file = dir.path() / "preferences.json";
  std::mt19937 random(12345);
  int confirmed = 0;  // the highest counter whose save had returned before the kill

  for (int round = 0; round < 150; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeFds[0]);
      SaveForever(file, pipeFds[1]);
    }
    close(pipeFds[1]);

    // Let zero to two saves finish first, so kills also land mid-load and early in the loop
    // while the run as a whole still makes progress.
    int reported = 0;
    for (int wait = std::uniform_int_distribution(0, 2)(random); wait > 0; --wait)
      if (ReadReport(pipeFds[0], reported)) confirmed = reported;
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution(0, 3000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own with code " << WEXITSTATUS(status);
    while (ReadReport(pipeFds[0], reported)) confirmed = reported;
    close(pipeFds[0]);

    LogCapture log;
    PreferenceStore loaded(file);
    ASSERT_TRUE(log.lines().empty()) << log.lines().front().message;
    if (confirmed == 0 && !loaded.HasKey("counter")) continue;  // no save has finished yet
    int counter = loaded.GetInt("counter", -1);
    ASSERT_GE(counter, confirmed) << "a finished save was lost";
    ASSERT_LE(counter, confirmed + 1) << "more saves landed than were made";
    ASSERT_TRUE(loaded.GetString("payload") == Payload(counter)) << "torn payload at counter " << counter;
    ASSERT_EQ(loaded.GetString("other", "missing"), counter % 2 ? "odd" : "");
    confirmed = counter;
  }
  EXPECT_GT(confirmed, 100) << "the saves made too little progress to test anything";
}

}  // namespace
}  // namespace glendrow::platform
