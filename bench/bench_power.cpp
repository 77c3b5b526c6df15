// What the window build costs in CPU and frames, under Xvfb (a display without vsync, as on many
// virtual machines and remote desktops), next to the same figures of another build of glendrow
// given with --before (the yardstick: the same scenes, display and input, in the same run):
//   still     the start screen with everything cached, nothing moving, once it has settled
//   list      a route's objects list with every row's distance, the visitor standing still
//   scroll    the routes list while the pointer drags it up and down (xdotool through the X server)
//   download  a first start: the feeds, the confirmation, every photo, until the download is done
//   minigame  the forest mini game while the pointer pans its picture left and right, with the
//             renderer the app picks by default and with SDL's accelerated (OpenGL) one forced
// For each: the app's CPU seconds per wall second (user + system, every thread), the X server's,
// frames presented per second (counted at SDL_RenderPresent by a preloaded counter, so any build
// is counted alike), and for scroll the pointer moves sent and those the app took from SDL.
//
//   build/bench/bench/bench_power [--before OLD_GLENDROW] [--seconds S]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PowerHarness.h"
#include "SyncHarness.h"
#include "platform/render/SdlRenderer.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr int kWindowWidth = 540;  // the 1080 x 1920 screen at half size (--window-scale 0.5)

// The first start: wait until every photo is in. The photos do not wait for the confirmation,
// and one that is quick enough to finish within the feed phase never shows it.
constexpr const char* kDownloadSteps =
    R"(wait-until text Canvas/DownloadingPopUp/Card/Message "Informacija parsiųsta." 300
quit
)";
// From the settled start screen to the routes list.
const std::string kToRoutes =
    R"(wait-until text Canvas/DownloadingPopUp/Card/Message "Informacija parsiųsta." 60
wait 1
tap Canvas/RoutesButton
wait-until scene Routes 30
)";
// To the routes list, then stay there while the bench drags it (and ends the run).
const std::string kRoutesSteps = kToRoutes + "wait 600\n";
// On to the first route's objects list, where each row shows its distance, and stay there.
const std::string kObjectsSteps = kToRoutes +
                                  "wait 1\ntap Canvas/Panel/RoutesList/Viewport/Content/RouteRow0\n"
                                  "wait-until scene Objects 30\nwait 600\n";

// Waits for a helper program to end well; throws `failure` otherwise.
void Finish(ChildProcess& process, std::chrono::seconds limit, const std::string& failure) {
  int status = 0;
  if (!process.Wait(limit, &status) || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error(failure);
}

struct Figures {
  double wall = 0, cpu = 0, serverCpu = 0;
  std::uint64_t frames = 0, motionsSent = 0, motionsTaken = 0;
};

struct Build {
  std::string label, binary;
};

struct Bench {
  test::TempDir dir;
  VirtualDisplay display{(dir.path() / "xvfb.log").string()};
  fs::path content = dir.path() / "content";
  std::unique_ptr<test::ContentServerProcess> server;
  double seconds = 10;

  Bench() {
    // 30 routes of 4 objects: a list longer than the screen, and 120 photos to download.
    const std::string generator = GLENDROW_BINARY_DIR "/tools/sample-content/glendrow-sample-content";
    ChildProcess make({generator, "--out", content.string(), "--large", "120", "--objects-per-route", "4",
                       "--photos-per-object", "1", "--audio-files", "0", "--photo-size", "800x600"},
                      {}, (dir.path() / "content.log").string());
    Finish(make, 120s, "the content generator failed");
    // A little latency on every answer, as a real network has, so the download can be watched.
    server = std::make_unique<test::ContentServerProcess>(
        std::vector<std::string>{"--root", content.string(), "--delay-ms", "10"});
  }

  // The same photos fetched by curl one after another on one connection: how long the download
  // itself takes on this server, and a warm server for the runs that follow.
  double CurlSeconds() const {
    const fs::path config = dir.path() / "curl.cfg";
    {
      std::ofstream out(config);
      for (const auto& file : StoragePaths(content))
        out << "url = \"" << server->baseUrl() << file << "\"\noutput = \"/dev/null\"\n";
    }
    const auto start = std::chrono::steady_clock::now();
    ChildProcess curl({"curl", "--silent", "--fail", "--config", config.string()}, {},
                      (dir.path() / "curl.log").string());
    Finish(curl, 300s, "curl could not fetch the photos");
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }

  fs::path Script(const std::string& name, const std::string& steps) const {
    const fs::path path = dir.path() / (name + ".script");
    std::ofstream(path) << steps;
    return path;
  }

  std::unique_ptr<ChildProcess> Start(const Build& run, const std::string& scene, const fs::path& data,
                                      const SharedCounters& counters, const std::optional<fs::path>& script,
                                      const std::vector<std::string>& extra = {}) {
    std::vector<std::string> args{run.binary,        "--window-scale", "0.5",
                                  "--language",      "Lithuanian",     "--content-base-address",
                                  server->baseUrl(), "--data-folder",  data.string()};
    if (script) args.insert(args.end(), {"--script", script->string()});
    args.insert(args.end(), extra.begin(), extra.end());
    return std::make_unique<ChildProcess>(
        args,
        std::vector<std::string>{"DISPLAY=" + display.name(), "LD_PRELOAD=" GLENDROW_PRESENT_COUNTER,
                                 std::string(kPowerCountersVariable) + "=" + counters.path()},
        Log(run, scene).string());
  }

  fs::path Log(const Build& run, const std::string& scene) const {
    return dir.path() / (run.label + "-" + scene + ".log");
  }

  // The last lines of a run's log, for a failure message.
  std::string Tail(const Build& run, const std::string& scene) const {
    std::ifstream in(Log(run, scene));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    std::string tail;
    for (std::size_t i = lines.size() > 8 ? lines.size() - 8 : 0; i < lines.size(); ++i)
      tail += "\n  " + lines[i];
    return run.label + " " + scene + " run, its log ends:" + tail;
  }

  void ExpectRunning(ChildProcess& app, const Build& run, const std::string& scene) const {
    if (app.Wait(0s)) throw std::runtime_error("the app ended early; " + Tail(run, scene));
  }

  // The figures of `app` over what `during` takes.
  Figures Measure(const ChildProcess& app, const SharedCounters& counters,
                  const std::function<void()>& during) {
    const auto start = std::chrono::steady_clock::now();
    const double cpu = app.CpuSeconds(), serverCpu = display.server().CpuSeconds();
    const std::uint64_t frames = counters.presents(), motions = counters.motions();
    during();
    Figures f;
    f.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    f.cpu = app.CpuSeconds() - cpu;
    f.serverCpu = display.server().CpuSeconds() - serverCpu;
    f.frames = counters.presents() - frames;
    f.motionsTaken = counters.motions() - motions;
    return f;
  }

  Figures Download(const Build& run, const fs::path& data) {
    SharedCounters counters((dir.path() / "counters").string());
    const fs::path script = Script("download", kDownloadSteps);
    auto app = Start(run, "download", data, counters, script);
    return Measure(*app, counters, [&] {
      Finish(*app, 300s, "the first download did not finish; " + Tail(run, "download"));
    });
  }

  // Nothing moving, once settled: the start screen, or where `script` leads.
  Figures Still(const Build& run, const fs::path& data, const std::string& scene = "still",
                const std::optional<fs::path>& script = std::nullopt,
                const std::vector<std::string>& extra = {}) {
    SharedCounters counters((dir.path() / "counters").string());
    auto app = Start(run, scene, data, counters, script, extra);
    // The feeds are asked for again at every start; a script then walks to its screen.
    std::this_thread::sleep_for(script ? 8s : 4s);
    ExpectRunning(*app, run, scene);
    Figures f =
        Measure(*app, counters, [&] { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); });
    app->Stop();
    return f;
  }

  Figures List(const Build& run, const fs::path& data) {
    return Still(run, data, "list", Script("objects", kObjectsSteps), {"--location", "fixed:55.3,21.05"});
  }

  // A pointer going back and forth through the X server: pressed at `from`, moved `steps` times by
  // `step` pixels (negated on every other sweep) with `pause` seconds between moves, released.
  struct Sweep {
    int fromX, fromY, stepX, stepY, steps;
    const char* pause;
    const char* rest;  // after each release
    double sweepSeconds;
  };
  std::uint64_t Sweeps(std::vector<std::string>& args, const Sweep& sweep) const {
    std::uint64_t moves = 0;
    const int cycles = std::max(1, static_cast<int>(seconds / sweep.sweepSeconds));
    for (int cycle = 0; cycle < cycles; ++cycle) {
      const int sign = cycle % 2 == 0 ? 1 : -1;
      int x = sweep.fromX + (sign < 0 ? sweep.stepX * sweep.steps : 0);
      int y = sweep.fromY + (sign < 0 ? sweep.stepY * sweep.steps : 0);
      args.insert(args.end(),
                  {"mousemove", "--window", "%1", std::to_string(x), std::to_string(y), "mousedown", "1"});
      ++moves;
      for (int i = 0; i < sweep.steps; ++i, ++moves) {
        x += sign * sweep.stepX, y += sign * sweep.stepY;
        args.insert(args.end(), {"sleep", sweep.pause, "mousemove", "--window", "%1", std::to_string(x),
                                 std::to_string(y)});
      }
      args.insert(args.end(), {"mouseup", "1", "sleep", sweep.rest});
    }
    return moves;
  }

  // Drags the list up and down, one pointer move every 16 ms.
  std::uint64_t Drag(std::vector<std::string>& args) const {
    return Sweeps(args, {kWindowWidth / 2, 700, 0, -8, 56, "0.016", "0.4", 1.3});
  }

  // The figures of one run while xdotool plays `pointer` into its window (once `warmUp` has
  // passed), then `settle` more.
  Figures UnderPointer(std::unique_ptr<ChildProcess> app, const SharedCounters& counters, const Build& run,
                       const std::string& scene, std::chrono::seconds warmUp,
                       std::uint64_t (Bench::*pointer)(std::vector<std::string>&) const,
                       std::chrono::seconds settle) {
    std::this_thread::sleep_for(warmUp);
    ExpectRunning(*app, run, scene);
    std::vector<std::string> xdotool{"xdotool", "search", "--sync", "--name", "^Glendrow$"};
    const std::uint64_t sent = (this->*pointer)(xdotool);
    Figures f = Measure(*app, counters, [&] {
      ChildProcess moves(xdotool, {"DISPLAY=" + display.name()}, (dir.path() / "xdotool.log").string());
      Finish(moves, 120s, "xdotool failed (is the xdotool package installed?)");
      std::this_thread::sleep_for(settle);
    });
    ExpectRunning(*app, run, scene);
    f.motionsSent = sent;
    app->Stop();
    return f;
  }

  Figures Scroll(const Build& run, const fs::path& data) {
    SharedCounters counters((dir.path() / "counters").string());
    const fs::path script = Script("routes", kRoutesSteps);
    // 1 s after the moves: the last fling settles.
    return UnderPointer(Start(run, "scroll", data, counters, script), counters, run, "scroll", 6s,
                        &Bench::Drag, 1s);
  }

  // Pans the picture left and right, a pointer move every 8 ms: faster than frames come, so the
  // frame rate is the app's, not the pointer's.
  std::uint64_t Pan(std::vector<std::string>& args) const {
    return Sweeps(args, {440, 480, -4, 0, 85, "0.008", "0.1", 0.9});
  }

  Figures MiniGame(const Build& run, const fs::path& data, const std::vector<std::string>& renderer) {
    SharedCounters counters((dir.path() / "counters").string());
    std::vector<std::string> extra{"--scene", "MiniGame_Forest", "--seed", "5"};
    extra.insert(extra.end(), renderer.begin(), renderer.end());
    return UnderPointer(Start(run, "minigame", data, counters, std::nullopt, extra), counters, run,
                        "minigame", 4s, &Bench::Pan, 0s);
  }
};

int DisplayRefreshRate(const std::string& display) {
  setenv("DISPLAY", display.c_str(), 1);
  platform::SdlRendererSettings window;
  window.width = 64, window.height = 64, window.windowScale = 1;
  auto renderer = platform::SdlRenderer::Create(window);
  return renderer ? renderer->DisplayRefreshRate() : 0;
}

void Print(const std::string& scene, const std::string& label, const Figures& f) {
  std::printf("%-9s %-8s %8.1f %14.4f %14.4f %10.1f", scene.c_str(), label.c_str(), f.wall, f.cpu / f.wall,
              f.serverCpu / f.wall, f.frames / f.wall);
  if (scene == "scroll" || scene.starts_with("minigame"))
    std::printf("   pointer moves sent %llu, taken %llu", static_cast<unsigned long long>(f.motionsSent),
                static_cast<unsigned long long>(f.motionsTaken));
  std::printf("\n");
  std::fflush(stdout);
}

int Main(int argc, char** argv) {
  std::vector<Build> runs{{"now", GLENDROW_APP_BINARY}};
  double seconds = 10;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--before")
      runs.push_back({"before", argv[i + 1]});
    else if (flag == "--seconds")
      seconds = std::atof(argv[i + 1]);
  }
  Bench bench;
  bench.seconds = seconds > 0 ? seconds : 10;
  std::printf("display %s, refresh %d Hz as SDL reports it (0: unknown, the app paces to 60)\n",
              bench.display.name().c_str(), DisplayRefreshRate(bench.display.name()));
  std::printf("%-9s %-8s %8s %14s %14s %10s\n", "scene", "build", "wall s", "app CPU s/s", "X CPU s/s",
              "frames/s");
  std::printf("%-9s %-8s %8.1f   (curl: every photo, one after another, one connection)\n", "download",
              "curl", bench.CurlSeconds());
  auto data = [&](const Build& run) { return bench.dir.path() / ("data-" + run.label); };
  for (const Build& run : runs) Print("download", run.label, bench.Download(run, data(run)));
  for (const Build& run : runs) Print("still", run.label, bench.Still(run, data(run)));
  for (const Build& run : runs) Print("list", run.label, bench.List(run, data(run)));
  for (const Build& run : runs) Print("scroll", run.label, bench.Scroll(run, data(run)));
  for (const Build& run : runs) {
    const Figures chosen = bench.MiniGame(run, data(run), {});
    Print("minigame", run.label, chosen);
    std::printf("%-9s %-8s (target: the default pans at >= 55 frames/s)%s\n", "", "",
                chosen.frames / chosen.wall >= 55 ? "" : " MISSED");
  }
  // The OpenGL renderer forced, for comparison; a build without --renderer just runs its default.
  Print("minigame", "now-gl",
        bench.MiniGame(runs.front(), data(runs.front()), {"--renderer", "accelerated"}));
  return 0;
}

}  // namespace
}  // namespace glendrow::bench

int main(int argc, char** argv) {
  try {
    return glendrow::bench::Main(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_power: %s\n", e.what());
    return 1;
  }
}
