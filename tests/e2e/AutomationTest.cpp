// Whole runs of the app, headless, driven by automation scripts against the driver's test scene:
// in this process through App, and as the built glendrow binary in a child process.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"
#include "support/TempDir.h"

// Drives the app with scripts written to a temp folder, then checks the exit code, the failure
// text and the files left behind. Most tests take their settings from TestSettings and run App in
// this process, where the failure can be asked for directly. The last test starts the built binary
// through RunGlendrow and sees just its exit code, its stderr and its data folder. In both, a step
// that fails while running ends with code 1, whereas a script or setting that is refused
// beforehand gives 2.
extern char** environ;

namespace glendrow::app {
namespace {

// GoogleTest builds a new fixture for each test, so tests do not share a folder. Several runs
// inside one test do share it, along with the data folder that TestSettings names.
class AutomationTest : public ::testing::Test {
 protected:
  // The stream is a temporary, so the file is flushed and closed by the end of that statement and
  // is complete when the path is returned. A file of the same name is overwritten.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = dir.str() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // Besides filling in the settings this writes the script to disk, always under the same name: a
  // second call in one test replaces the first script.
  Settings TestSettings(const std::string& script) {
    Settings settings;
    settings.headless = true;
    settings.sceneTest = true;
    settings.scene = "Test";
    settings.screenWidth = 540;  // half the reference: the canvas scales by 0.5
    settings.screenHeight = 960;
    settings.dataFolder = dir.str() + "/data";
    settings.assetFolder = dir.str();
    settings.scriptFile = Write("tour.script", script);
    return settings;
  }
  test::TempDir dir;
};

// The steps build on each other: each tap raises the count, and coming back from TestOther must
// show "Not tapped" again. The line after quit names a scene that is not the current one, so it
// would fail the run if quit did not stop the script. The language and set-pref steps are checked
// later in the saved preferences.
const char* kTour = R"(# the test scene, end to end
expect-scene Test
expect-text Canvas/Status "Not tapped"
expect-text Canvas/Greeting "Labas"
tap Canvas/TapButton
expect-text Canvas/Status "Tapped 1"
tap Canvas/TapButton
expect-text Canvas/Status "Tapped 2"
expect-interactable Canvas/TapButton true
expect-interactable Canvas/LockedButton false
expect-active Canvas/Hidden false
expect-active Canvas/List true
language English
expect-text Canvas/Greeting "Hello"
expect-text Canvas/ScrollState "at top"
drag Canvas/List 0 -200 0.3
wait-until text Canvas/ScrollState "scrolled" 1
set-location 54.5 25.25
frames 1
expect-text Canvas/Location "54.50, 25.25"
set-pref bird_status_3 1
back
expect-text Canvas/Status "Back pressed"
screenshot shots/tour.png
tap Canvas/OpenOther
expect-scene TestOther
expect-text Canvas/Title "Other"
back
wait-until scene Test 2
expect-text Canvas/Status "Not tapped"
wait 0.5
quit
expect-scene NeverChecked
)";

struct Png {
  int width = 0, height = 0;
  platform::PixelBuffer pixels;
};

// A file that is absent, too short or without the PNG signature gives a Png of width and height 0,
// which the size checks then report. The size comes straight from the header, apart from the
// decoder, so it can be set even when decoding fails and leaves the pixels empty.
Png ReadPng(const std::string& path) {
  auto bytes = platform::Files::ReadBytes(path);
  Png png;
  // The header fields read below end at byte 24: 8 of signature, 4 of chunk length, 4 of chunk
  // type, then 4 each of width and height.
  if (!bytes || bytes->size() < 24) return png;
  const unsigned char signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(std::begin(signature), std::end(signature), bytes->begin())) return png;
  // PNG stores numbers with the highest byte first: the bytes 00 00 02 1c give 2 * 256 + 28 = 540.
  auto be32 = [&](std::size_t at) {
    return int((*bytes)[at]) << 24 | int((*bytes)[at + 1]) << 16 | int((*bytes)[at + 2]) << 8 |
           int((*bytes)[at + 3]);
  };
  png.width = be32(16);
  png.height = be32(20);
  if (auto pixels = platform::ImageCodec::DecodePixels(*bytes, 4096, 4096)) png.pixels = *pixels;
  return png;
}

TEST_F(AutomationTest, TourOfTheTestSceneSucceedsAndLeavesItsTraces) {
  Settings settings = TestSettings(kTour);
  const std::string data = settings.dataFolder;
  const std::string shot = dir.str() + "/shots/tour.png";
  ASSERT_EQ(0, chdir(dir.str().c_str()));  // screenshot paths are relative to the working folder
  int code = 0;
  std::string failure;
  {
    // The app lives in a block of its own so that it is destroyed before its files are read. The
    // code and the failure are copied out because they are needed after that.
    App app(settings);
    code = app.Run();
    failure = app.failure();
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(failure, "");

  Png png = ReadPng(shot);
  EXPECT_EQ(png.width, 540);
  EXPECT_EQ(png.height, 960);
  // This must stop the test on a mismatch, since the index below is worked out for rows of 540
  // pixels.
  ASSERT_EQ(png.pixels.width, 540);
  // The tap button (canvas 0, 500 from the centre, 600 wide) at half scale: screen x 120-420,
  // y 480 - 250; sampled beside its centred label.
  const std::size_t at = (230 * 540 + 140) * 4;
  // At four bytes a pixel, column 140 of row 230 starts at (230 * 540 + 140) * 4 = 497360, its red
  // byte. The loop compares red, green and blue within 2 and leaves alpha out.
  const int expected[] = {51, 128, 77};  // its face colour
  for (int channel = 0; channel < 3; ++channel)
    EXPECT_NEAR(png.pixels.rgba[at + channel], expected[channel], 2) << "channel " << channel;

  // A clean end saves the preferences: the language chosen in the run is remembered.
  auto preferences = platform::Files::ReadText(data + "/preferences.json");
  ASSERT_TRUE(preferences);
  // The default makes a missing key show up as a failed comparison instead of an exception.
  EXPECT_EQ(nlohmann::json::parse(*preferences).value("language", ""), "English");
  // The script's 1 has to be saved as a number: value() with an int default throws if the key
  // holds a string.
  EXPECT_EQ(nlohmann::json::parse(*preferences).value("bird_status_3", 0), 1);
  EXPECT_TRUE(std::filesystem::is_directory(data + "/files"));
}

// --frame-times: one line per frame the run went through, each the milliseconds it took.
TEST_F(AutomationTest, FrameTimesListEveryFrameOfTheRun) {
  Settings settings = TestSettings("frames 30\nquit\n");
  settings.frameTimesFile = dir.str() + "/frames.txt";
  {
    App app(settings);
    ASSERT_EQ(app.Run(), 0) << app.failure();
  }
  std::ifstream in(settings.frameTimesFile);
  std::vector<double> frames;
  // Reading stops at the end of the file or at the first thing that is not a number. The eof check
  // that follows tells the two apart.
  for (double ms = 0; in >> ms;) frames.push_back(ms);
  EXPECT_TRUE(in.eof()) << "only numbers, one a line";
  EXPECT_GE(frames.size(), 30u);
  EXPECT_LE(frames.size(), 40u) << "the script's frames and the few its steps take";
  EXPECT_TRUE(std::all_of(frames.begin(), frames.end(), [](double ms) { return ms >= 0 && ms < 60'000; }));
}

TEST_F(AutomationTest, FirstFailedStepEndsTheRunNamingIt) {
  Settings settings = TestSettings(
      "tap Canvas/TapButton\n"
      "# the next one is wrong\n"
      "expect-text Canvas/Status \"Tapped 3\"\n"
      "screenshot " +
      dir.str() + "/after.png\n");
  App app(settings);
  EXPECT_EQ(app.Run(), 1);
  EXPECT_EQ(app.failure(), "script line 3: expect-text Canvas/Status \"Tapped 3\": the text is \"Tapped 1\"");
  EXPECT_FALSE(platform::Files::Exists(dir.str() + "/after.png")) << "no step runs after a failure";
}

TEST_F(AutomationTest, StepsOnMissingOrHiddenObjectsFail) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tap Canvas/Nothing", "no object at that path in scene 'Test'"},
      {"tap Canvas/Hidden", "the object is not active"},
      {"tap Canvas/LockedButton", "it is not interactable"},
      {"tap Canvas/Status", "nothing at the object takes taps"},
      {"tap Canvas/Popup/Card/Buttons/OkButton", "the object is not active"},
      {"expect-active Canvas/Hidden true", "it is not active"},
      {"expect-interactable Canvas/Status true", "the object has no button or other control"},
      {"expect-scene Start", "the scene is \"Test\""},
      {"wait-until active Canvas/Hidden 0.5", "still not so after 0.5 s: it is not active"},
  };
  for (const auto& [step, seen] : cases) {
    SCOPED_TRACE(step);
    App app(TestSettings(step + "\n"));
    EXPECT_EQ(app.Run(), 1);
    EXPECT_EQ(app.failure(), "script line 1: " + step + ": " + seen);
  }
}

// Runs the built binary with the arguments; returns its exit code and what it wrote to stderr. A run
// that hangs is killed after a minute and reported as exit code -1.
std::pair<int, std::string> RunGlendrow(const std::vector<std::string>& args, const std::string& errFile) {
  std::vector<std::string> all{GLENDROW_BINARY_DIR "/glendrow"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `all`, which must not be changed or resized until the
  // child is started. The list has to end with a null pointer.
  for (auto& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Truncating the file keeps the errors of an earlier run out of this one's result, as callers
  // reuse the same name.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawn returns its error number directly, and there is no child to wait for in that case.
  if (spawned != 0) return {-1, "cannot start " + all[0]};
  int status = 0;
  // With WNOHANG waitpid returns 0 while the child is still running. 600 rounds of 100 ms make up
  // the minute.
  for (int tenths = 0; waitpid(pid, &status, WNOHANG) == 0; ++tenths) {
    if (tenths == 600) {
      kill(pid, SIGKILL);
      // The killed child still has to be waited for, or it would stay behind as a zombie.
      waitpid(pid, &status, 0);
      return {-1, "timed out: " + platform::Files::ReadText(errFile).value_or("")};
    }
    usleep(100'000);
  }
  // A child ended by a signal has no exit code, so a crash is reported as -1 too.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, platform::Files::ReadText(errFile).value_or("")};
}

// The pop-up appears from a task, so `wait-until` sees it before the frame's layout has placed its
// button: the tap must still land on the button, and a tap on what the pop-up covers must fail.
TEST_F(AutomationTest, TapsReachAPopUpShownThisFrameAndFailWhereItCovers) {
  App app(
      TestSettings("tap Canvas/ShowPopup\n"
                   "wait-until active Canvas/Popup 1\n"
                   "tap Canvas/Popup/Card/Buttons/OkButton\n"
                   "expect-text Canvas/Status \"Popup closed\"\n"
                   "tap Canvas/TapButton\n"
                   "tap Canvas/ShowPopup\n"
                   "wait-until active Canvas/Popup 1\n"
                   "back\n"
                   "expect-active Canvas/Popup false\n"
                   "expect-text Canvas/Status \"Popup closed\"\n"
                   "tap Canvas/ShowPopup\n"
                   "wait-until active Canvas/Popup 1\n"
                   "tap Canvas/TapButton\n"));
  EXPECT_EQ(app.Run(), 1);
  // Only the start and the end are compared, which leaves the coordinates between them free.
  EXPECT_TRUE(app.failure().starts_with("script line 13: tap Canvas/TapButton: its centre ("))
      << app.failure();
  EXPECT_TRUE(app.failure().ends_with(") is covered by \"Canvas/Popup/Backdrop\"")) << app.failure();
}

TEST_F(AutomationTest, BinaryExitCodesFollowTheScript) {
  ASSERT_EQ(access(GLENDROW_BINARY_DIR "/glendrow", X_OK), 0) << "build the glendrow target first";
  const std::string good =
      Write("good.script", "tap Canvas/TapButton\nexpect-text Canvas/Status \"Tapped 1\"\n");
  const std::string bad = Write("bad.script", "frames 2\nexpect-text Canvas/Status \"Tapped\"\n");
  const std::string typo = Write("typo.script", "tapp Canvas/TapButton\n");
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    // An empty string is found in every text, so the successful case accepts whatever stderr
    // holds.
    std::string stderrHas;
  };
  const std::vector<Case> cases = {
      {{"--scene", "Test", "--script", good}, 0, ""},
      {{"--scene", "Test", "--script", bad},
       1,
       "script line 2: expect-text Canvas/Status \"Tapped\": the text is \"Not tapped\""},
      {{"--scene", "Test", "--script", typo}, 2, "line 1: unknown command 'tapp'"},
      {{"--scene", "Test", "--script", good, "--screen-size", "wide"}, 2, "setting 'screen_size'"},
      {{"--scene", "Nowhere", "--script", good}, 2, "no scene named 'Nowhere'"},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(testing::PrintToString(c.args));
    // A folder for each case, so that finding none after a refused setting cannot be upset by an
    // earlier run.
    const std::string data = dir.str() + "/data-" + std::to_string(i);
    std::vector<std::string> args{"--headless", "--scene-test", "--data-folder", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    auto [code, errors] = RunGlendrow(args, dir.str() + "/stderr.txt");
    EXPECT_EQ(code, c.exitCode) << errors;
    EXPECT_NE(errors.find(c.stderrHas), std::string::npos) << errors;
    if (c.exitCode == 2) {
      EXPECT_FALSE(std::filesystem::exists(data)) << "bad settings write nothing";
      EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 1) << errors;
    }
  }

  // A FIFO where the preferences belong would block the start: refused with one line.
  const std::string data = dir.str() + "/data-fifo";
  // mkfifo does not create parent folders, and no run has used this one yet.
  std::filesystem::create_directories(data);
  ASSERT_EQ(mkfifo((data + "/preferences.json").c_str(), 0600), 0);
  auto [code, errors] =
      RunGlendrow({"--headless", "--scene-test", "--scene", "Test", "--data-folder", data, "--script", good},
                  dir.str() + "/stderr.txt");
  // A start that blocked on the FIFO would be killed after a minute and give -1 here.
  EXPECT_EQ(code, 1) << errors;
  EXPECT_NE(
      errors.find("glendrow: cannot keep progress: '" + data + "/preferences.json' is not a regular file"),
      std::string::npos)
      << errors;
}

}  // namespace
}  // namespace glendrow::app
