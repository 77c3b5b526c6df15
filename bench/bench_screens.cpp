// The real glendrow binary's screens, frame by frame: the window build under Xvfb (which draws with
// SDL's software renderer there, as the app picks it for a GL driver that draws on the CPU), run as a
// user starts it, pinned to one core (`taskset -c N` chooses which), at --pace realtime, on the
// sample content with photos of 4000 x 3000. A script swipes the object screen's photos, holds the
// QR screen while it decodes a stream of pictures (codes of other objects, each a new picture to
// decode), takes photos and glides the gallery; its `mark` steps label those frames in the app's
// --frame-times, and the bench prints p99 and max of each screen's frames against the 16.7 ms of a
// frame at 60 a second. The first second of the object screen and of the gallery is marked too
// (object-open, gallery-open): there a build that decodes the photos in view on the main thread
// shows it. So are the camera's shots: the frame of each shutter tap (shutter, where the screen
// is captured) and the three seconds after it (shutter-thumbnail, where the new photo's
// thumbnail is decoded and shown).
//
// Each repeat starts from a fresh data folder whose first download a run of its own makes: it
// waits for "Informacija parsiųsta." as bench_sync's scripts do, since a download that is in
// before the feed phase ends never shows the confirmation a script would wait for. The screens
// run then starts from that cache. Beside the app's figures, the yardstick of the same run: a
// bare SDL program (glendrow-present-floor) on the same display and core, with a window of the
// same size and SDL's software renderer, presenting one full-window picture every frame: the
// floor a frame costs there.
//
//   taskset -c 2 build/bench/bench/bench_screens [--repeats N] [--before OTHER/glendrow]
// --before times another glendrow binary (an earlier build that knows the `mark` step) on the same
// screens, its runs taking turns with this build's.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "AppProcess.h"
#include "OneCore.h"
#include "PowerHarness.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::bench {
namespace {

namespace fs = std::filesystem;

const std::string kGenerator = GLENDROW_BINARY_DIR "/tools/sample-content/glendrow-sample-content";
constexpr double kFrameBudgetMs = 1000.0 / 60;
// The app's window at --window-scale 0.5 of its 1080 x 1920 screen.
constexpr int kWindowWidth = 540, kWindowHeight = 960;
constexpr int kFloorFrames = 300;

// The start screen's label once every file is in, looked at every frame.
const std::string kDownloaded =
    "wait-until text Canvas/DownloadingPopUp/Card/Message \"Informacija parsiųsta.\" 600\n";

// A first start that only downloads: the media are fetched whether or not a confirmation shows.
const std::string kDownload = kDownloaded + "quit\n";

// A start from the downloaded cache, to the first object of the second route.
const std::string kToObject = kDownloaded + R"(frames 3
tap Canvas/RoutesButton
wait-until scene Routes 30
wait 1
tap Canvas/Panel/RoutesList/Viewport/Content/RouteRow1
wait-until scene Objects 30
wait 1
mark object-open
tap Canvas/Panel/ObjectsList/Viewport/Content/ObjectRow0
wait-until scene Object 30
wait 1
mark -
set-location 54.06 24.4
wait 1
)";

// From the reached object to the gallery: the check-in, the forest game (the bird hides on the
// second spot with --seed 5), the found screen, four photos from the camera (kShot, each).
const char* const kToGallery = R"(camera-qr "@BASE@admin/lankytini-objektais/QR/201"
wait-until scene MiniGame_Forest 10
wait 1
tap Habitat/Spot2
wait 2
tap Canvas/Panel/ContinueButton
wait-until scene ObjectFound 10
wait 1
camera-image @PHOTO@
tap Canvas/Panel/CameraButton
wait-until scene ARMode 30
wait 1
@SHOTS@mark gallery-open
tap Canvas/Gallery
wait-until scene Gallery 30
wait 1
mark -
)";

std::string Repeat(int times, const std::string& steps) {
  std::string all;
  for (int i = 0; i < times; ++i) all += steps;
  return all;
}

// A photo from the camera: the frame of the tap, which has the screen captured, is marked `shutter`;
// the frames after it, to the new photo's thumbnail and on, `shutter-thumbnail`.
const std::string kShot = R"(mark shutter
tap Canvas/ShutterButton
frames 1
mark shutter-thumbnail
wait 3
mark -
)";

std::string ScreensScript(const std::string& base, const std::string& photo) {
  const std::string swipes = Repeat(2, Repeat(2, "drag Canvas/Panel/PhotoFrame -300 0 0.2\nwait 0.5\n") +
                                           Repeat(2, "drag Canvas/Panel/PhotoFrame 300 0 0.2\nwait 0.5\n"));
  // The frame a script step makes its picture in (and reads it back) is left unmarked: that work is
  // the script's, not the app's. The app takes the picture from the next frame on.
  auto picture = [&base](int object) {
    return "mark -\ncamera-qr \"" + base + "admin/lankytini-objektais/QR/" + std::to_string(object) +
           "\"\nframes 1\nmark qr-decoding\nwait 0.1\n";
  };
  const std::string pictures = Repeat(20, picture(202) + picture(203));
  const std::string glides = Repeat(3, "drag Canvas/Photos -400 0 0.4\nwait 0.5\n") +
                             Repeat(3, "drag Canvas/Photos 400 0 0.4\nwait 0.5\n");
  std::string script = kToObject + "mark object-swipe\n" + swipes + "mark -\n" +
                       "wait-until active Canvas/Panel/DistanceBlock/Reached 5\n" +
                       "tap Canvas/Panel/Buttons/FoundButton\nwait-until scene QRScan 30\nwait 1\n" +
                       pictures + "mark -\n" + kToGallery + "mark gallery-glide\n" + glides +
                       "mark -\nquit\n";
  for (auto [key, value] : {std::pair<std::string, std::string>{"@SHOTS@", Repeat(4, kShot)},
                            {"@BASE@", base},
                            {"@PHOTO@", photo}})
    for (auto at = script.find(key); at != std::string::npos; at = script.find(key))
      script.replace(at, key.size(), value);
  return script;
}

// The milliseconds of each marked frame, by mark.
std::map<std::string, std::vector<double>> MarkedFrames(const fs::path& file) {
  std::map<std::string, std::vector<double>> frames;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto tab = line.find('\t');
    if (tab == std::string::npos || line.substr(tab + 1) == "-") continue;
    frames[line.substr(tab + 1)].push_back(std::stod(line.substr(0, tab)));
  }
  return frames;
}

double Percentile(std::vector<double> ms, double share) {
  std::sort(ms.begin(), ms.end());
  const auto at = static_cast<std::size_t>(share * static_cast<double>(ms.size() - 1) + 0.5);
  return ms[std::min(at, ms.size() - 1)];
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void RunApp(const std::string& app, const std::vector<std::string>& extra, const fs::path& work,
            const std::string& script) {
  const fs::path scriptFile = work / "app.script", log = work / "app.log";
  std::ofstream(scriptFile) << script;
  std::vector<std::string> args = {app, "--script", scriptFile.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  const ProcessFigures run = RunProcess(args, log.string(), std::chrono::seconds(300));
  if (run.exitCode != 0)
    throw std::runtime_error("the app failed (exit " + std::to_string(run.exitCode) + "); see " +
                             log.string());
}

// p99 and max of each marked screen's frames over the repeats of one build.
struct ScreenFigures {
  std::map<std::string, std::vector<double>> p99, max;
  void Add(const std::map<std::string, std::vector<double>>& frames) {
    for (const auto& [mark, ms] : frames) {
      p99[mark].push_back(Percentile(ms, 0.99));
      max[mark].push_back(*std::max_element(ms.begin(), ms.end()));
    }
  }
  void Print(const std::string& build, int repeats) const {
    std::printf("%s, window under Xvfb, one core, median of %d runs\n", build.c_str(), repeats);
    std::printf("| %-17s | %9s | %9s | target\n", "frames", "p99", "max");
    for (const auto& [mark, values] : p99)
      std::printf("| %-17s | %6.2f ms | %6.2f ms | <= %.1f ms\n", mark.c_str(), Median(values),
                  Median(max.at(mark)), kFrameBudgetMs);
  }
};

// Every line of a frame-times file, marked or not.
std::vector<double> AllFrames(const fs::path& file) {
  std::vector<double> frames;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) frames.push_back(std::stod(line));
  return frames;
}

void RunFloor(const fs::path& work, const std::string& picture) {
  const fs::path frames = work / "floor.txt";
  const ProcessFigures run =
      RunProcess({GLENDROW_PRESENT_FLOOR, std::to_string(kWindowWidth), std::to_string(kWindowHeight),
                  picture, std::to_string(kFloorFrames), frames.string()},
                 (work / "floor.log").string(), std::chrono::seconds(60));
  if (run.exitCode != 0)
    throw std::runtime_error("the present floor failed; see " + (work / "floor.log").string());
}

int Main(int argc, char** argv) try {
  int repeats = 3;
  std::vector<std::string> builds = {GLENDROW_BINARY_DIR "/glendrow"};
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string(argv[i]) == "--repeats")
      repeats = std::max(1, std::atoi(argv[i + 1]));
    else if (std::string(argv[i]) == "--before")
      builds.push_back(argv[i + 1]);
  test::TempDir work;
  const fs::path content = work.path() / "content", data = work.path() / "data";
  if (RunProcess({kGenerator, "--out", content.string(), "--photo-size", "4000x3000"},
                 (work.path() / "content.log").string())
          .exitCode != 0)
    throw std::runtime_error("the sample content could not be made");
  test::ContentServerProcess server({"--root", content.string()});
  // The display server is started before the pinning, so only the app is held to the one core.
  VirtualDisplay display((work.path() / "xvfb.log").string());
  setenv("DISPLAY", display.name().c_str(), 1);
  PinToOneCore();
  std::vector<ScreenFigures> figures(builds.size());
  const fs::path frames = work.path() / "frames.txt";
  // The builds take turns, so that each figure and its yardstick come from the same minutes.
  ScreenFigures floor;
  const std::string photo = (content / "storage/83/vente-cape-4.jpg").string();
  for (int i = 0; i < repeats; ++i) {
    for (std::size_t b = 0; b < builds.size(); ++b) {
      const std::vector<std::string> flags = {"--content-base-address",
                                              server.baseUrl(),
                                              "--data-folder",
                                              data.string(),
                                              "--language",
                                              "Lithuanian",
                                              "--window-scale",
                                              "0.5",
                                              "--pace",
                                              "realtime",
                                              "--seed",
                                              "5",
                                              "--frame-times",
                                              frames.string()};
      fs::remove_all(data);  // each run has a download of its own, left unmarked
      RunApp(builds[b], flags, work.path(), kDownload);
      RunApp(builds[b], flags, work.path(), ScreensScript(server.baseUrl(), photo));
      figures[b].Add(MarkedFrames(frames));
    }
    RunFloor(work.path(), photo);
    floor.Add({{"present-floor", AllFrames(work.path() / "floor.txt")}});
  }
  for (std::size_t b = 0; b < builds.size(); ++b) figures[b].Print(builds[b] + ", --pace realtime", repeats);
  std::printf("\n");
  floor.Print("yardstick: a bare SDL program presenting a " + std::to_string(kWindowWidth) + " x " +
                  std::to_string(kWindowHeight) + " picture every frame (software renderer, " +
                  std::to_string(kFloorFrames) + " frames)",
              repeats);
  return 0;
} catch (const std::exception& e) {
  std::fprintf(stderr, "bench_screens: %s\n", e.what());
  return 1;
}

}  // namespace
}  // namespace glendrow::bench

int main(int argc, char** argv) {
  return glendrow::bench::Main(argc, argv);
}
