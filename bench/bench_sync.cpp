// The real glendrow binary, run as a whole process exactly as a user starts it (headless, a fresh
// data folder, a script that waits for "Informacija parsiųsta." and quits), beside the curl tool
// on the same files, in one run:
//   first download     for `--large 100` and `--large 1000`, against nginx and against the
//                      content server at 20 ms per answer (offering HTTP/2 over cleartext, and
//                      with --no-h2c HTTP/1.1 only): curl to /dev/null on one connection, curl to
//                      disk plus one `sync -f` (the durable floor), curl --parallel
//                      --parallel-max 8 and 16 (HTTP/1.1, the yardstick), over h2c also curl
//                      --http2 (by an upgrade: curl 7.88 fails reused prior-knowledge
//                      connections), the app at --pace fast and --pace realtime, and
//                      at 20 ms each run's ratio to its curl --parallel-max 8;
//   warm start         everything cached, the server gone, the whole process to the settled start
//                      screen and quit (--pace fast), beside `cat` of the cached files it read;
//   bytes written      write_bytes per byte stored for 3 418 small files in realtime, beside curl
//                      to disk plus one sync, each beside its files' size in whole pages (the
//                      least the page cache can dirty for them);
//   frames             the app's main-thread frame times (its --frame-times), longest and p99;
//   harness            the download components alone in a bare engine loop (not the app), the
//                      figure this bench used to give, for comparison.
// Every figure is the median of the repeats (3 unless --repeats N), the repeats interleaved so
// that each figure and its yardstick come from the same minutes of the same run.
// "--sets 100" or "--sets 1000" runs one set only; "--warm" the warm starts alone; "--frames" the
// frames of the first downloads from nginx alone beside curl to disk + sync, with "--before
// OTHER/glendrow" beside another build.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "AppProcess.h"
#include "NginxProcess.h"
#include "SyncHarness.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::bench {
namespace {

namespace fs = std::filesystem;

const std::string kApp = GLENDROW_BINARY_DIR "/glendrow";

struct ContentSet {
  std::string name;
  fs::path served;
  std::vector<std::string> files;
  std::int64_t bytes = 0;
};

ContentSet Generate(const std::string& name, const fs::path& served, const std::vector<std::string>& flags) {
  std::vector<std::string> args = {GLENDROW_BINARY_DIR "/tools/sample-content/glendrow-sample-content",
                                   "--out", served.string()};
  args.insert(args.end(), flags.begin(), flags.end());
  if (!Run(args)) throw std::runtime_error("content generator failed");
  ContentSet set{name, served, StoragePaths(served)};
  for (const auto& f : set.files) set.bytes += static_cast<std::int64_t>(fs::file_size(served / f));
  return set;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The bytes of the files under `folder`; with `pages`, each file rounded up to whole pages of the
// page cache, the least a write of it can dirty (small files make that floor well above the bytes).
std::int64_t StoredBytes(const fs::path& folder, bool pages = false) {
  const auto page = static_cast<std::int64_t>(sysconf(_SC_PAGESIZE));
  std::int64_t total = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) {
      const auto size = static_cast<std::int64_t>(entry.file_size());
      total += pages ? (size + page - 1) / page * page : size;
    }
  return total;
}

// One curl process over every file of the set; `outputs` empty sends every body to /dev/null,
// else the files go there and one `sync -f` follows, timed with it.
ProcessFigures Curl(const ContentSet& set, const std::string& base, const fs::path& work,
                    const fs::path& outputs, const std::vector<std::string>& extra) {
  const auto config = work / "curl.cfg";
  {
    std::ofstream out(config);
    for (std::size_t i = 0; i < set.files.size(); ++i) {
      const std::string target = outputs.empty() ? "/dev/null" : (outputs / std::to_string(i)).string();
      out << "url = \"" << base << set.files[i] << "\"\noutput = \"" << target << "\"\n";
    }
  }
  if (!outputs.empty()) {
    fs::remove_all(outputs);
    fs::create_directories(outputs);
  }
  std::vector<std::string> args = {"curl", "--silent", "--fail", "--config", config.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  ProcessFigures f = RunProcess(args, (work / "curl.log").string());
  if (f.exitCode != 0) throw std::runtime_error("curl failed");
  if (!outputs.empty()) {
    const ProcessFigures sync = RunProcess({"sync", "-f", outputs.string()}, "/dev/null");
    if (sync.exitCode != 0) throw std::runtime_error("sync failed");
    f.seconds += sync.seconds;
    f.storageBytes += sync.storageBytes;
  }
  return f;
}

// The media downloads run from the moment the feeds list them and do not wait for the
// confirmation, so the script taps nothing: a visitor's tap on OK ends no sooner, and a
// download that is complete by the end of the feed phase shows no confirmation at all. The
// label is looked at every frame; the run ends the frame it says the download is complete.
const char* const kFirstDownloadScript =
    R"(wait-until text Canvas/DownloadingPopUp/Card/Message "Informacija parsiųsta." 1000000
quit
)";

// The pop-up goes the frame after the label says the download is complete.
const char* const kWarmStartScript =
    R"(wait-until text Canvas/DownloadingPopUp/Card/Message "Informacija parsiųsta." 1000
frames 1
expect-active Canvas/DownloadingPopUp false
quit
)";

struct AppRun {
  ProcessFigures process;
  std::vector<double> framesMs;
};

AppRun RunApp(const std::string& base, const fs::path& data, const fs::path& work, const std::string& pace,
              const std::string& script, const std::vector<std::string>& wrapper = {},
              const std::string& app = kApp) {
  const fs::path scriptFile = work / "app.script", frames = work / "frames.txt", log = work / "app.log";
  std::ofstream(scriptFile) << script;
  std::vector<std::string> args = wrapper;
  for (const std::string& a :
       {app, std::string("--headless"), std::string("--pace"), pace, std::string("--data-folder"),
        data.string(), std::string("--content-base-address"), base, std::string("--script"),
        scriptFile.string(), std::string("--frame-times"), frames.string()})
    args.push_back(a);
  AppRun run{RunProcess(args, log.string(), std::chrono::seconds(300))};
  if (run.process.exitCode != 0)
    throw std::runtime_error("the app failed (exit " + std::to_string(run.process.exitCode) + "); see " +
                             log.string());
  std::ifstream in(frames);
  for (double ms = 0; in >> ms;) run.framesMs.push_back(ms);
  return run;
}

// Figures of one row over the repeats.
struct Row {
  std::vector<double> seconds, peakMb, cpu, longestFrame, p99Frame;
  void Add(const ProcessFigures& f) {
    seconds.push_back(f.seconds);
    peakMb.push_back(f.peakKb / 1024.0);
    cpu.push_back(f.cpuSeconds);
  }
  void AddFrames(std::vector<double> ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    longestFrame.push_back(ms.back());
    p99Frame.push_back(ms[std::min(ms.size() - 1, ms.size() * 99 / 100)]);
  }
};

std::string Verdict(double ratio, double target) {
  char text[96];
  std::snprintf(text, sizeof text, "%.2fx (target <= %.1fx)%s", ratio, target,
                ratio <= target ? "" : " MISSED");
  return text;
}

void PrintRow(const std::string& served, const std::string& what, const Row& row,
              const std::string& note = "") {
  if (row.cpu.empty()) {  // timed from the bench, not a process of its own
    std::printf("| %-24s | %-40s | %8.3f s | %11s | %9s | %s\n", served.c_str(), what.c_str(),
                Median(row.seconds), "-", "-", note.c_str());
    return;
  }
  std::printf("| %-24s | %-40s | %8.3f s | %5.2f CPU s | %6.1f MB | %s\n", served.c_str(), what.c_str(),
              Median(row.seconds), Median(row.cpu), Median(row.peakMb), note.c_str());
}

// The median of the runs' longest frames, and every run's: the target holds for each run.
void PrintFrames(const std::string& what, const Row& row) {
  if (row.longestFrame.empty()) return;
  std::string runs;
  for (double ms : row.longestFrame) {
    char text[16];
    std::snprintf(text, sizeof text, " %.1f", ms);
    runs += text;
  }
  std::printf(
      "|   main-thread frames of %-40s | longest %6.2f ms (target <= 16.7)%s | p99 %6.2f ms | each run's "
      "longest%s |\n",
      what.c_str(), Median(row.longestFrame), Median(row.longestFrame) <= 16.7 ? "" : " MISSED",
      Median(row.p99Frame), runs.c_str());
}

struct Server {
  std::string name;
  std::string base;
  bool h2c = false;  // offers HTTP/2 over plain HTTP
};

// Each run's app time over its curl --parallel-max 8 from the same repeat, and how many kept to
// the target: the target holds for every run, not for the median alone.
void PrintRunRatios(const std::string& what, const Row& app, const Row& yardstick, double target) {
  std::string ratios;
  int within = 0;
  for (std::size_t i = 0; i < app.seconds.size() && i < yardstick.seconds.size(); ++i) {
    const double ratio = app.seconds[i] / yardstick.seconds[i];
    within += ratio <= target;
    char text[16];
    std::snprintf(text, sizeof text, " %.2f", ratio);
    ratios += text;
  }
  std::printf("|   each run of %-46s | %d of %zu runs <= %.1fx curl --parallel-max 8 |%s |\n", what.c_str(),
              within, app.seconds.size(), target, ratios.c_str());
}

// Every first-download row of one set against one server, the repeats interleaved.
void FirstDownloads(const ContentSet& set, const Server& server, const fs::path& work, int repeats,
                    bool delayed) {
  const fs::path out = work / "curl-out";
  std::map<std::string, Row> rows;
  // curl stays on HTTP/1.1 unless told; over h2c it is also shown multiplexing.
  const std::string curlH2 = "curl --http2 --parallel-max 8 (upgrade)";
  std::vector<std::string> order = {"curl, one connection, to /dev/null",
                                    "curl to disk, then one sync -f",
                                    "curl --parallel --parallel-max 8",
                                    "curl --parallel --parallel-max 16",
                                    "app --pace fast",
                                    "app --pace realtime"};
  if (server.h2c) order.insert(order.begin() + 4, curlH2);
  for (int i = 0; i < repeats; ++i) {
    // At 20 ms an answer the one-connection rows take 20 ms times the files by construction; one run tells.
    if (!delayed || i == 0) {
      rows[order[0]].Add(Curl(set, server.base, work, {}, {}));
      rows[order[1]].Add(Curl(set, server.base, work, out, {}));
      fs::remove_all(out);
    }
    rows[order[2]].Add(Curl(set, server.base, work, {}, {"--parallel", "--parallel-max", "8"}));
    rows[order[3]].Add(Curl(set, server.base, work, {}, {"--parallel", "--parallel-max", "16"}));
    if (server.h2c)
      rows[curlH2].Add(Curl(set, server.base, work, {}, {"--http2", "--parallel", "--parallel-max", "8"}));
    for (const char* pace : {"fast", "realtime"}) {
      const fs::path data = work / "data";
      fs::remove_all(data);
      AppRun run = RunApp(server.base, data, work, pace, kFirstDownloadScript);
      Row& row = rows[std::string("app --pace ") + pace];
      row.Add(run.process);
      row.AddFrames(std::move(run.framesMs));
      fs::remove_all(data);
    }
  }
  const std::string served = server.name + ", " + set.name;
  const double floor = Median(rows[order[1]].seconds), parallel8 = Median(rows[order[2]].seconds);
  for (const std::string& what : order) {
    std::string note;
    if (what.starts_with("app")) {
      const double app = Median(rows[what].seconds);
      note = delayed ? Verdict(app / parallel8, 1.2) + " of curl --parallel-max 8"
                     : Verdict(app / floor, 1.3) + " of curl to disk + sync";
    }
    if (delayed && !what.starts_with("app") && rows[what].seconds.size() == 1) note = "one run";
    PrintRow(served, what, rows[what], note);
  }
  for (const char* pace : {"app --pace fast", "app --pace realtime"}) {
    PrintFrames(served + ", " + pace, rows[pace]);
    if (delayed) PrintRunRatios(served + ", " + pace, rows[pace], rows[order[2]], 1.2);
  }
}

// The files under `folder` that a run of `command` opened, as strace saw them.
std::vector<std::string> FilesOpenedUnder(const fs::path& folder, const fs::path& work,
                                          std::function<void(const std::vector<std::string>&)> command) {
  const fs::path trace = work / "open.trace";
  command({"strace", "-f", "-qq", "-e", "trace=open,openat", "-o", trace.string()});
  std::set<std::string> files;
  std::ifstream in(trace);
  const std::string prefix = "\"" + folder.string() + "/";
  for (std::string line; std::getline(in, line);) {
    const auto at = line.find(prefix);
    if (at == std::string::npos || line.find("= -1") != std::string::npos) continue;
    const auto end = line.find('"', at + 1);
    const std::string path = line.substr(at + 1, end - at - 1);
    if (fs::is_regular_file(path)) files.insert(path);
  }
  return {files.begin(), files.end()};
}

void WarmStart(const ContentSet& set, const fs::path& work, int repeats) {
  const fs::path data = work / "warm";
  fs::remove_all(data);
  std::string base;
  {
    test::ContentServerProcess server({"--root", set.served.string()});
    base = server.baseUrl();
    RunApp(base, data, work, "fast", kFirstDownloadScript);
  }  // the server is gone from here on
  const std::vector<std::string> read =
      FilesOpenedUnder(data, work, [&](const std::vector<std::string>& strace) {
        RunApp(base, data, work, "fast", kWarmStartScript, strace);
      });
  std::int64_t readBytes = 0;
  for (const auto& f : read) readBytes += static_cast<std::int64_t>(fs::file_size(f));
  std::vector<std::string> cat = {"cat"};
  cat.insert(cat.end(), read.begin(), read.end());
  Row app, floor, loading;
  std::vector<double> appRead;
  for (int i = 0; i < std::max(repeats, 5); ++i) {
    AppRun run = RunApp(base, data, work, "fast", kWarmStartScript);
    app.Add(run.process);
    app.AddFrames(std::move(run.framesMs));
    appRead.push_back(static_cast<double>(run.process.readBytes));
    floor.Add(RunProcess(cat, "/dev/null"));
    loading.Add(RunProcess({kApp, "--help"}, "/dev/null"));
  }
  const std::string served = "server gone, " + set.name;
  char what[96];
  std::snprintf(what, sizeof what, "cat of the %zu cached files read (%.1f MB)", read.size(),
                readBytes / 1e6);
  PrintRow(served, what, floor);
  PrintRow(served, "glendrow --help (its libraries loaded)", loading);
  char readNote[64];
  std::snprintf(readNote, sizeof readNote, "; it read %.1f MB in all", Median(appRead) / 1e6);
  PrintRow(served, "app warm start --pace fast", app,
           Verdict(Median(app.seconds) / Median(floor.seconds), 1.5) + " of cat" + readNote);
  PrintFrames(served + ", warm start", app);
}

// The main-thread frames of first downloads alone, this build and (--before) another taking turns
// on the same server, so that both builds' figures come from the same minutes; beside them the
// durable floor, curl to disk and one sync, in the same turns.
void FramesOnly(const ContentSet& set, const Server& server, const fs::path& work, int repeats,
                const std::string& before) {
  std::vector<std::pair<std::string, std::string>> builds = {{"this build", kApp}};
  if (!before.empty()) builds.insert(builds.begin(), {"--before " + before, before});
  std::map<std::string, Row> rows;
  const std::string floor = "curl to disk, then one sync -f";
  std::vector<std::string> order;
  const fs::path out = work / "curl-out";
  for (int i = 0; i < repeats; ++i) {
    rows[floor].Add(Curl(set, server.base, work, out, {}));
    fs::remove_all(out);
    for (const auto& [name, app] : builds)
      for (const char* pace : {"fast", "realtime"}) {
        const fs::path data = work / "data";
        fs::remove_all(data);
        const std::string what = server.name + ", " + set.name + ", " + name + " --pace " + pace;
        if (i == 0) order.push_back(what);
        AppRun run = RunApp(server.base, data, work, pace, kFirstDownloadScript, {}, app);
        rows[what].Add(run.process);
        rows[what].AddFrames(std::move(run.framesMs));
        fs::remove_all(data);
      }
  }
  PrintRow(server.name + ", " + set.name, floor, rows[floor]);
  for (const std::string& what : order) {
    PrintRow(server.name + ", " + set.name, what, rows[what]);
    PrintFrames(what, rows[what]);
  }
}

void BytesWritten(const ContentSet& set, const Server& server, const fs::path& work, int repeats) {
  std::vector<double> app, curl, appPages, curlPages;
  const auto ratio = [](long long written, std::int64_t stored) {
    return static_cast<double>(written) / static_cast<double>(stored);
  };
  for (int i = 0; i < repeats; ++i) {
    const fs::path out = work / "curl-out";
    const long long curlWritten = Curl(set, server.base, work, out, {}).storageBytes;
    curl.push_back(ratio(curlWritten, StoredBytes(out)));
    curlPages.push_back(ratio(StoredBytes(out, true), StoredBytes(out)));
    fs::remove_all(out);
    const fs::path data = work / "data";
    fs::remove_all(data);
    const AppRun run = RunApp(server.base, data, work, "realtime", kFirstDownloadScript);
    app.push_back(ratio(run.process.storageBytes, StoredBytes(data)));
    appPages.push_back(ratio(StoredBytes(data, true), StoredBytes(data)));
    fs::remove_all(data);
  }
  std::printf(
      "| %s, %s | write_bytes per byte stored | app --pace realtime %.2f, %s (its files in whole pages %.2f) "
      "| curl to disk + sync %.2f (in whole pages %.2f) |\n",
      server.name.c_str(), set.name.c_str(), Median(app), Verdict(Median(app), 1.3).c_str(), Median(appPages),
      Median(curl), Median(curlPages));
}

// The old figure: only the download components in a bare loop, forked from the bench.
void Harness(const ContentSet& set, const Server& server, const fs::path& work, int repeats) {
  Row row;
  for (int i = 0; i < repeats; ++i) {
    const fs::path data = work / "harness";
    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
      NullLog quiet;
      platform::Log::SetSink(&quiet);
      const SyncResult r = RunSync(server.base, data, static_cast<int>(set.files.size()));
      _exit(r.delivered == static_cast<int>(set.files.size()) ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("the harness fell short");
    row.seconds.push_back(Seconds(start));
    fs::remove_all(data);
  }
  PrintRow(server.name + ", " + set.name, "harness: download parts alone, not the app", row);
}

struct Options {
  int repeats = 3;
  bool warmOnly = false;
  bool framesOnly = false;
  std::string before;
  std::set<std::string> sets = {"100", "1000"};
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--warm")
      options.warmOnly = true;
    else if (arg == "--frames")
      options.framesOnly = true;
    else if (arg == "--before" && i + 1 < argc)
      options.before = argv[++i];
    else if (arg == "--repeats" && i + 1 < argc)
      options.repeats = std::max(1, std::atoi(argv[++i]));
    else if (arg == "--sets" && i + 1 < argc)
      options.sets = {argv[++i]};
    else
      throw std::runtime_error(
          "usage: bench_sync [--warm | --frames [--before OTHER/glendrow]] [--repeats N] [--sets 100|1000]");
  }
  return options;
}

int Main(const Options& options) {
  test::TempDir dir;
  // nginx's workers read the served folders as nobody.
  fs::permissions(dir.path(), fs::perms::all, fs::perm_options::add);
  std::printf("| served by | what | median wall | CPU | peak memory | ratio |\n|---|---|---|---|---|---|\n");
  for (const std::string& size : options.sets) {
    const ContentSet set = Generate("--large " + size, dir.path() / ("large" + size), {"--large", size});
    std::fprintf(stderr, "set --large %s: %zu files, %.1f MB\n", size.c_str(), set.files.size(),
                 set.bytes / 1e6);
    if (options.framesOnly) {
      NginxProcess nginx(set.served, dir.path() / ("nginx" + size));
      FramesOnly(set, {"nginx", nginx.baseUrl()}, dir.path(), options.repeats, options.before);
    } else if (!options.warmOnly) {
      NginxProcess nginx(set.served, dir.path() / ("nginx" + size));
      FirstDownloads(set, {"nginx", nginx.baseUrl()}, dir.path(), options.repeats, false);
      if (size == "100") Harness(set, {"nginx", nginx.baseUrl()}, dir.path(), options.repeats);
      for (bool h2c : {true, false}) {
        std::vector<std::string> flags = {"--root", set.served.string(), "--delay-ms", "20"};
        if (!h2c) flags.push_back("--no-h2c");
        test::ContentServerProcess slow(flags);
        const std::string name = h2c ? "content server 20 ms, h2c" : "content server 20 ms, HTTP/1.1";
        FirstDownloads(set, {name, slow.baseUrl(), h2c}, dir.path(), options.repeats, true);
      }
    }
    if (!options.framesOnly) WarmStart(set, dir.path(), options.repeats);
    fs::remove_all(set.served);
  }
  if (!options.warmOnly && !options.framesOnly) {
    const ContentSet small = Generate("3418 small files", dir.path() / "small",
                                      {"--large", "1000", "--photo-size", "200x150", "--audio-seconds", "1"});
    NginxProcess nginx(small.served, dir.path() / "nginx-small");
    BytesWritten(small, {"nginx", nginx.baseUrl()}, dir.path(), options.repeats);
  }
  return 0;
}

}  // namespace
}  // namespace glendrow::bench

int main(int argc, char** argv) {
  try {
    return glendrow::bench::Main(glendrow::bench::Parse(argc, argv));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_sync: %s\n", e.what());
    return 1;
  }
}
