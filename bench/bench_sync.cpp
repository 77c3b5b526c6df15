// Whole-app sync against real servers, side by side with the curl tool, in one run:
//   nginx on loopback       curl to /dev/null, curl to disk plus one sync (the durable floor),
//                           the app's first download as a whole process;
//   content server, 20 ms   curl one file after another, curl --parallel --parallel-max 8,
//   per answer              the app;
//   warm start              everything cached, the server down, against reading the cached files
//                           (both whole processes, forked from the bench);
//   bytes written           per byte stored, for the 358-file set and a 3418-file set of small files;
//   frames                  the 99th percentile and the longest main-thread frame of a first download.
// "bench_sync --warm" runs the warm start alone.
// Each figure is the best of a few runs; the first downloads run paired with their yardsticks and
// their ratios are the medians of the pairs. The app runs in a child process, so its time, its bytes
// written (wchar of /proc/self/io: every byte passed to write) and its peak memory are its own.

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

#include "NginxProcess.h"
#include "SyncHarness.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::bench {
namespace {

constexpr int kRuns = 3;
constexpr int kWarmRuns = 10;
constexpr int kPairedRuns = 5;

struct ContentSet {
  std::filesystem::path served;
  std::vector<std::string> files;
  std::int64_t bytes = 0;
};

ContentSet Generate(const std::filesystem::path& served, const std::vector<std::string>& flags) {
  std::vector<std::string> args = {GLENDROW_BINARY_DIR "/tools/sample-content/glendrow-sample-content",
                                   "--out", served.string()};
  args.insert(args.end(), flags.begin(), flags.end());
  if (!Run(args)) throw std::runtime_error("content generator failed");
  ContentSet set{served, StoragePaths(served)};
  for (const auto& f : set.files)
    set.bytes += static_cast<std::int64_t>(std::filesystem::file_size(served / f));
  return set;
}

double Best(const std::function<double()>& run, int runs = kRuns) {
  double best = 1e9;
  for (int i = 0; i < runs; ++i) best = std::min(best, run());
  return best;
}

// One curl process over the list of files; `outputs` empty sends every body to /dev/null.
double Curl(const ContentSet& set, const std::string& base, const std::filesystem::path& work,
            const std::filesystem::path& outputs, std::vector<std::string> extra) {
  const auto config = work / "curl.cfg";
  {
    std::ofstream out(config);
    for (std::size_t i = 0; i < set.files.size(); ++i) {
      const std::string target = outputs.empty() ? "/dev/null" : (outputs / std::to_string(i)).string();
      out << "url = \"" << base << set.files[i] << "\"\noutput = \"" << target << "\"\n";
    }
  }
  std::filesystem::remove_all(outputs);
  if (!outputs.empty()) std::filesystem::create_directories(outputs);
  std::vector<std::string> args = {"curl",   "--silent", "--no-progress-meter",
                                   "--fail", "--config", config.string()};
  args.insert(args.end(), extra.begin(), extra.end());
  const auto start = Clock::now();
  if (!Run(args)) throw std::runtime_error("curl failed");
  if (!outputs.empty() && !Run({"sync"})) throw std::runtime_error("sync failed");
  return Seconds(start);
}

struct AppFigures {
  double seconds = 0;  // fork to exit, the final preference save and every durable write included
  int delivered = 0;
  double frameP99 = 0, frameMax = 0;
  long long written = 0;
  long peakKb = 0;
};

long long WrittenBytes() {
  std::ifstream io("/proc/self/io");
  std::string key;
  long long value = 0;
  while (io >> key >> value)
    if (key == "wchar:") return value;
  return 0;
}

AppFigures AppInChild(const std::string& base, const std::filesystem::path& data, int media) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    NullLog quiet;
    platform::Log::SetSink(&quiet);
    const long long before = WrittenBytes();
    const SyncResult r = RunSync(base, data, media);
    AppFigures f{0, r.delivered, r.frameP99, r.frameMax, WrittenBytes() - before, PeakResidentKb()};
    (void)!write(fds[1], &f, sizeof f);
    _exit(0);
  }
  close(fds[1]);
  AppFigures f;
  (void)!read(fds[0], &f, sizeof f);
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  f.seconds = Seconds(start);
  if (f.delivered != media)
    throw std::runtime_error("the app delivered " + std::to_string(f.delivered) + " of " +
                             std::to_string(media));
  return f;
}

std::int64_t StoredBytes(const std::filesystem::path& data) {
  std::int64_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
    if (entry.is_regular_file()) total += static_cast<std::int64_t>(entry.file_size());
  return total;
}

// Cold syncs, each on a fresh data folder, each right after a run of its yardstick: the machine
// is shared, so the ratio is the median of the paired runs, while the rows show the best of each.
struct Paired {
  AppFigures app;
  double yardstick = 1e9;
  double ratio = 0;
};

Paired ColdAgainst(const std::function<double()>& yardstick, const std::string& base,
                   const std::filesystem::path& work, int media) {
  Paired paired;
  paired.app.seconds = 1e9;
  std::vector<double> ratios;
  for (int i = 0; i < kPairedRuns; ++i) {
    const double floor = yardstick();
    const auto data = work / ("data" + std::to_string(i));
    const AppFigures f = AppInChild(base, data, media);
    std::filesystem::remove_all(data);
    ratios.push_back(f.seconds / floor);
    paired.yardstick = std::min(paired.yardstick, floor);
    if (f.seconds < paired.app.seconds) paired.app = f;
  }
  std::sort(ratios.begin(), ratios.end());
  paired.ratio = ratios[ratios.size() / 2];
  return paired;
}

// Reads every file under `folder` whole; the seconds it took.
double ReadFloor(const std::filesystem::path& folder) {
  const auto start = Clock::now();
  std::vector<char> buffer;
  std::size_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    buffer.resize(entry.file_size());
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    total += static_cast<std::size_t>(in.gcount());
  }
  if (total == 0) throw std::runtime_error("nothing cached");
  return Seconds(start);
}

// The same read in a process of its own, forked as the app is: fork to exit, like the app's figure.
double ReadFloorInChild(const std::filesystem::path& folder) {
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    ReadFloor(folder);
    _exit(0);
  }
  waitpid(pid, nullptr, 0);
  return Seconds(start);
}

void Row(const char* served, const char* what, double seconds, const std::string& note = "") {
  std::printf("| %-26s | %-44s | %8.3f s | %s\n", served, what, seconds, note.c_str());
}

std::string Ratio(double value, const char* of, double target) {
  char text[160];
  std::snprintf(text, sizeof text, "%.2fx %s (target <= %.1f)%s", value, of, target,
                value <= target ? "" : " MISSED");
  return text;
}

// One cold sync of a set: bytes written per byte stored.
double WriteRatio(const ContentSet& set, const std::string& base, const std::filesystem::path& work) {
  const auto data = work / "stored";
  const AppFigures f = AppInChild(base, data, static_cast<int>(set.files.size()));
  const double ratio = static_cast<double>(f.written) / static_cast<double>(StoredBytes(data));
  std::filesystem::remove_all(data);
  return ratio;
}

// Warm start: the cache of one cold sync, then the same address with nothing answering.
void WarmStart(const ContentSet& set, int media) {
  test::TempDir dir;
  const auto warmData = dir.path() / "warm";
  test::ContentServerProcess own({"--root", set.served.string()});
  const std::string base = own.baseUrl();
  AppInChild(base, warmData, media);
  own.Stop(SIGKILL);
  const double warm = Best([&] { return AppInChild(base, warmData, media).seconds; }, kWarmRuns);
  const double read = Best([&] { return ReadFloorInChild(warmData / "persistent"); }, kWarmRuns);
  const double readHere = Best([&] { return ReadFloor(warmData / "persistent"); }, kWarmRuns);
  std::printf(
      "\n| warm start, server down | %6.1f ms | reading the cached files in a process of its own %.1f ms | "
      "%s "
      "|\n| | | the same read inside the bench's warm process %.1f ms | %.2fx |\n",
      warm * 1e3, read * 1e3, Ratio(warm / read, "the read", 1.5).c_str(), readHere * 1e3, warm / readHere);
}

// "--warm" runs the warm start alone, for working on it.
int Main(bool warmOnly) {
  test::TempDir dir;
  // nginx's workers read the served folders as nobody.
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all, std::filesystem::perm_options::add);
  const ContentSet large = Generate(dir.path() / "large", {"--large", "100"});
  if (warmOnly) {
    WarmStart(large, static_cast<int>(large.files.size()));
    return 0;
  }
  const ContentSet small =
      Generate(dir.path() / "small", {"--large", "1000", "--photo-size", "200x150", "--audio-seconds", "1"});
  const int media = static_cast<int>(large.files.size());
  std::printf("set: %d files, %.1f MB; small set: %zu files, %.1f MB; fetch ahead %d\n\n", media,
              static_cast<double>(large.bytes) / 1e6, small.files.size(),
              static_cast<double>(small.bytes) / 1e6, content::APICaller::fetchAhead());
  std::printf("| %-26s | %-44s | %10s |\n|---|---|---|\n", "served by", "what", "wall");

  NginxProcess nginx(large.served, dir.path() / "nginx");
  const double curlNull = Best([&] { return Curl(large, nginx.baseUrl(), dir.path(), {}, {}); });
  Row("nginx", "curl, one connection, to /dev/null", curlNull);
  const Paired cold =
      ColdAgainst([&] { return Curl(large, nginx.baseUrl(), dir.path(), dir.path() / "curl-out", {}); },
                  nginx.baseUrl(), dir.path(), media);
  Row("nginx", "curl to files on disk, then one sync", cold.yardstick);
  Row("nginx", "the app's first download, whole process", cold.app.seconds,
      Ratio(cold.ratio, "the durable floor", 1.5));

  test::ContentServerProcess slow({"--root", large.served.string(), "--delay-ms", "20"});
  const double serial = Best([&] { return Curl(large, slow.baseUrl(), dir.path(), {}, {}); });
  Row("content server, 20 ms", "curl one after another", serial);
  const Paired delayed = ColdAgainst(
      [&] {
        return Curl(large, slow.baseUrl(), dir.path(), {}, {"--parallel", "--parallel-max", "8"});
      },
      slow.baseUrl(), dir.path(), media);
  Row("content server, 20 ms", "curl --parallel --parallel-max 8", delayed.yardstick);
  Row("content server, 20 ms", "the app", delayed.app.seconds, Ratio(delayed.ratio, "curl --parallel", 1.3));

  WarmStart(large, media);

  NginxProcess smallNginx(small.served, dir.path() / "nginx-small");
  std::printf("\n| bytes written per byte stored | %zu files: %s | %zu files: %s |\n", large.files.size(),
              Ratio(WriteRatio(large, nginx.baseUrl(), dir.path()), "", 1.2).c_str(), small.files.size(),
              Ratio(WriteRatio(small, smallNginx.baseUrl(), dir.path()), "", 1.2).c_str());
  std::printf(
      "| main-thread frames, first download (nginx) | p99 %.2f ms | longest %.2f ms | target p99 <= 16.7 ms "
      "|\n",
      cold.app.frameP99 * 1e3, cold.app.frameMax * 1e3);
  std::printf("| main-thread frames, first download (20 ms) | p99 %.2f ms | longest %.2f ms |\n",
              delayed.app.frameP99 * 1e3, delayed.app.frameMax * 1e3);
  std::printf("| peak memory of a first download | %.1f MB |\n", cold.app.peakKb / 1024.0);
  return 0;
}

}  // namespace
}  // namespace glendrow::bench

int main(int argc, char** argv) {
  try {
    return glendrow::bench::Main(argc > 1 && std::string_view(argv[1]) == "--warm");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_sync: %s\n", e.what());
    return 1;
  }
}
