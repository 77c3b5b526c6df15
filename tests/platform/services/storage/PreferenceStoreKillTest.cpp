// A process killed at any moment of a save must leave a store that is wholly the old state or
// wholly the new one. A child saves in a loop and reports each finished save through a pipe;
// the parent kills it at random points and checks what a fresh store loads.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>

#include "platform/engine/Log.h"
#include "platform/services/storage/PreferenceStore.h"
#include "support/KillRounds.h"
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

TEST(PreferenceStoreKillTest, KilledSavesLeaveACompleteOldOrNewState) {
  test::TempDir dir;
  const auto file = dir.path() / "preferences.json";
  // `confirmed`: the highest counter whose save had returned before the kill.
  const int last = test::KillRounds(
      150, 12345, [&](int reportFd) { SaveForever(file, reportFd); },
      [&](int confirmed) {
        LogCapture log;
        PreferenceStore loaded(file);
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
        if (confirmed == 0 && !loaded.HasKey("counter")) return 0;  // no save has finished yet
        int counter = loaded.GetInt("counter", -1);
        EXPECT_GE(counter, confirmed) << "a finished save was lost";
        if (counter < 0) return confirmed;  // the whole state is gone; there is no payload to compare
        EXPECT_LE(counter, confirmed + 1) << "more saves landed than were made";
        EXPECT_TRUE(loaded.GetString("payload") == Payload(counter)) << "torn payload at counter " << counter;
        EXPECT_EQ(loaded.GetString("other", "missing"), counter % 2 ? "odd" : "");
        return counter;
      });
  EXPECT_GT(last, 100) << "the saves made too little progress to test anything";
}

}  // namespace
}  // namespace glendrow::platform
