/*
 * Tests the URL opener with a real child process, a script in a temporary folder. The script holds
 * still until a go file appears, which lets a test decide when the opener may end and check
 * running() while it surely lives. The args file it leaves then shows what it was given. Programs
 * that cannot be started are tested both by opening a URL and by asking CanOpen.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/services/system/DesktopUrlOpener.h"
#include "support/TempDir.h"

namespace glendrow::test {
namespace {

namespace fs = std::filesystem;
using platform::DesktopUrlOpener;

// An opener program that waits for a "go" file beside it, then writes its argument count and its
// arguments (one a line) to "args".
fs::path WriteRecordingOpener(const TempDir& dir) {
  const fs::path script = dir.path() / "opener";
  // The text goes to args.part first and is then renamed within the same folder, so whoever sees
  // args sees all of it. Taking the folder from $0 makes the script independent of the working
  // directory.
  std::ofstream(script) << "#!/bin/sh\n"
                           "here=$(dirname \"$0\")\n"
                           "while [ ! -e \"$here/go\" ]; do sleep 0.01; done\n"
                           "{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$here/args.part\"\n"
                           "mv \"$here/args.part\" \"$here/args\"\n";
  fs::permissions(script, fs::perms::owner_all);
  return script;
}

// Real time: the opener is a real process. Fails instead of hanging.
std::string WaitForFile(const fs::path& path) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // If the file never comes, the loop ends at the deadline and the read below gives an empty
  // string, which fails the caller's comparison.
  while (!fs::exists(path) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  std::ostringstream text;
  text << std::ifstream(path).rdbuf();
  return text.str();
}

TEST(DesktopUrlOpenerTest, StartsTheOpenerWithTheUrlAsOneArgumentAndDoesNotWaitForIt) {
  TempDir dir;
  DesktopUrlOpener opener(WriteRecordingOpener(dir).string());
  // Characters a shell would act on must reach the opener untouched.
  const std::string url = "https://maps.example/maps?saddr=My+Location&daddr=54.1,25.2 $(touch pwned);`id`|x";
  opener.OpenURL(url);
  // The script cannot leave its loop before go exists, so this check and the next do not depend on
  // timing.
  EXPECT_EQ(opener.running(), 1u) << "the opener is still waiting, and so is not waited for";
  EXPECT_FALSE(fs::exists(dir.path() / "args"));

  std::ofstream(dir.path() / "go").put('\n');
  // The argument count comes first: a URL split at its two spaces would give 3 instead of 1.
  EXPECT_EQ(WaitForFile(dir.path() / "args"), "1\n" + url + "\n");
  EXPECT_FALSE(fs::exists(fs::current_path() / "pwned"));
  EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
}

TEST(DesktopUrlOpenerTest, FinishedOpenersAreReapedAtTheNextOpen) {
  TempDir dir;
  // With go in place beforehand, each opener runs to its end without further help.
  std::ofstream(dir.path() / "go").put('\n');
  DesktopUrlOpener opener(WriteRecordingOpener(dir).string());
  opener.OpenURL("https://a.example/");
  // args shows that the script reached its last command, not that its process has ended. The next
  // open may therefore still find it alive, which is why the loop below tries again.
  WaitForFile(dir.path() / "args");
  fs::remove(dir.path() / "args");
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The first one has ended once the next open finds it gone; only the new one is left.
  do {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    opener.OpenURL("https://b.example/");
    WaitForFile(dir.path() / "args");
    // Removed in each round, so that the next wait is for the new opener's output and not for an
    // old file.
    fs::remove(dir.path() / "args");
  } while (opener.running() > 1 && std::chrono::steady_clock::now() < deadline);
  EXPECT_EQ(opener.running(), 1u);
}

TEST(DesktopUrlOpenerTest, AMissingOpenerIsAWarningNotAFailure) {
  platform::LogCapture log;
  // A bare name is looked up on PATH and a path is used as it is; both ways of failing must end in
  // a warning.
  for (const char* program : {"glendrow-no-such-opener", "/nonexistent/folder/xdg-open"}) {
    SCOPED_TRACE(program);
    DesktopUrlOpener opener(program);
    opener.OpenURL("https://maps.example/");
    EXPECT_EQ(opener.running(), 0u);
  }
  EXPECT_EQ(log.Messages(platform::LogLevel::Warning).size(), 2u);
  EXPECT_TRUE(log.Contains("No URL opener could be started (glendrow-no-such-opener"));
  EXPECT_TRUE(log.Contains("not opened: https://maps.example/"));
}

TEST(DesktopUrlOpenerTest, CanOpenOnlyWithAnOpenerProgramToStart) {
  TempDir dir;
  const fs::path opener = WriteRecordingOpener(dir);
  // This file exists but has no execute permission, so existence alone must not satisfy CanOpen.
  const fs::path notRunnable = dir.path() / "not-runnable";
  std::ofstream(notRunnable) << "#!/bin/sh\n";
  fs::permissions(notRunnable, fs::perms::owner_read | fs::perms::owner_write);
  struct Case {
    std::string program;
    bool canOpen;
  };
  const std::vector<Case> cases = {
      {opener.string(), true},
      {"sh", true},  // on PATH
      {"glendrow-no-such-opener", false},
      {"/nonexistent/folder/xdg-open", false},
      {notRunnable.string(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    EXPECT_EQ(DesktopUrlOpener(c.program).CanOpen(), c.canOpen);
  }
}

}  // namespace
}  // namespace glendrow::test
