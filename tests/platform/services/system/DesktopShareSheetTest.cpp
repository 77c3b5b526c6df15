/*
 * Checks how the share sheet starts its composer, with a small shell script in the composer's
 * place. Share turns a ShareRequest into a command line, the script records the arguments it gets,
 * and the recorded lines are compared once the process has ended. Programs that cannot be started
 * must give false and a logged message.
 */
#include "platform/services/system/DesktopShareSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

// A stand-in composer that writes each argument it gets on a line of `out`.
std::string RecordingProgram(const test::TempDir& dir, const std::filesystem::path& out) {
  // The quoted "$@" keeps an argument with spaces whole, and printf with %s prints backslashes as
  // they are. The out path stands in single quotes, so it must not contain one itself.
  const std::filesystem::path program = dir.path() / "composer";
  // The temporary stream closes at the end of this statement. Linux refuses to run a file that is
  // still open for writing.
  std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << out.string()
                         << "'\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return program.string();
}

std::vector<std::string> Lines(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(DesktopShareSheetTest, PassesEveryTextAsOneArgumentWithoutAShell) {
  test::TempDir dir;
  const auto out = dir.path() / "args";
  DesktopShareSheet sheet(RecordingProgram(dir, out));
  const std::string hostile = (dir.path() / "a $(touch pwned); `touch pwned2` 'q\".png").string();
  ShareRequest request{"Glendrow", "Glendrow", "#glendrow #tarnwick", {hostile}};
  ASSERT_TRUE(sheet.Share(request));
  // The composer is a process of its own, so its output is complete only once it has ended.
  sheet.composers().WaitForAll();
  EXPECT_EQ(Lines(out), (std::vector<std::string>{"--utf8", "--subject", "Glendrow", "--body",
                                                  "#glendrow #tarnwick", "--attach", hostile}));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "pwned"));
}

TEST(DesktopShareSheetTest, MissingComposerIsReportedNotHidden) {
  test::TempDir dir;
  for (const std::string& program :
       {(dir.path() / "no-such-composer").string(), std::string("glendrow-no-mailer")}) {
    LogCapture log;
    DesktopShareSheet sheet(program);
    EXPECT_FALSE(sheet.Share({"Glendrow", "Glendrow", "#glendrow #tarnwick", {"/tmp/x.png"}}));
    EXPECT_TRUE(log.Contains("Sharing is not available: " + program + " could not be started")) << program;
  }
}

}  // namespace
}  // namespace glendrow::platform
