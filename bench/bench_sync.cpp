// Whole-app sync benches on a generated content set (about 300 photos of 1600 x 1200 and 40
// audio files, `glendrow-sample-content --large 100`):
//   ColdSync   first start against the loopback server, against the floor of the curl tool
//              fetching the same files one after another on one connection;
//   WarmStart  everything cached and the server down, until every file is counted, against the
//              floor of reading those files; its peak memory is measured in a child process.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>

#include "SyncHarness.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::bench {
namespace {

struct ContentSet {
  test::TempDir dir;
  std::filesystem::path served = dir.path() / "served";
  std::vector<std::string> files;
  std::unique_ptr<test::ContentServerProcess> server;

  ContentSet() {
    const std::string generator = GLENDROW_BINARY_DIR "/tools/sample-content/glendrow-sample-content";
    if (!Run({generator, "--out", served.string(), "--large", "100"}))
      throw std::runtime_error("content generator failed: " + generator);
    files = StoragePaths(served);
    server =
        std::make_unique<test::ContentServerProcess>(std::vector<std::string>{"--root", served.string()});
  }
  std::string base() const { return server->baseUrl(); }
};

ContentSet& Content() {
  static ContentSet set;
  return set;
}

double CurlFloor(const ContentSet& set, const std::filesystem::path& work) {
  const auto config = work / "curl.cfg";
  {
    std::ofstream out(config);
    for (const auto& f : set.files) out << "url = \"" << set.base() << f << "\"\noutput = \"/dev/null\"\n";
  }
  const auto start = Clock::now();
  if (!Run({"curl", "--silent", "--fail", "--config", config.string()}))
    throw std::runtime_error("curl failed");
  return Seconds(start);
}

void ColdSync(benchmark::State& state) {
  NullLog quiet;
  auto* previous = platform::Log::SetSink(&quiet);
  auto& set = Content();
  const int media = static_cast<int>(set.files.size());
  double best = 1e9, bestFloor = 1e9;
  int run = 0;
  for (auto _ : state) {
    test::TempDir work;
    const double floor = CurlFloor(set, work.path());
    const SyncResult r = RunSync(set.base(), work.path() / ("data" + std::to_string(run++)), media);
    if (r.delivered != media) state.SkipWithError("not every file was delivered");
    state.SetIterationTime(r.seconds);
    best = std::min(best, r.seconds);
    bestFloor = std::min(bestFloor, floor);
    state.counters["frames"] = static_cast<double>(r.frames);
  }
  platform::Log::SetSink(previous);
  state.counters["files"] = media;
  state.counters["curl_floor_s"] = bestFloor;
  state.counters["ratio"] = best / bestFloor;
}

// Runs a warm start in a child so that its peak memory is its own.
struct WarmFigures {
  double seconds = 0;
  long peakKb = 0;
  int delivered = 0;
};

WarmFigures WarmInChild(const std::string& base, const std::filesystem::path& data, int media) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    NullLog quiet;
    platform::Log::SetSink(&quiet);
    const SyncResult r = RunSync(base, data, media);
    WarmFigures figures{r.seconds, PeakResidentKb(), r.delivered};
    (void)!write(fds[1], &figures, sizeof figures);
    _exit(0);
  }
  close(fds[1]);
  WarmFigures figures;
  (void)!read(fds[0], &figures, sizeof figures);
  close(fds[0]);
  waitpid(pid, nullptr, 0);
  return figures;
}

double ReadFloor(const std::filesystem::path& cacheFolder) {
  const auto start = Clock::now();
  std::vector<char> buffer;
  std::size_t total = 0;
  for (const auto& entry : std::filesystem::directory_iterator(cacheFolder)) {
    std::ifstream in(entry.path(), std::ios::binary | std::ios::ate);
    buffer.resize(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    total += static_cast<std::size_t>(in.gcount());
  }
  benchmark::DoNotOptimize(total);
  return Seconds(start);
}

void WarmStart(benchmark::State& state) {
  NullLog quiet;
  auto* previous = platform::Log::SetSink(&quiet);
  auto& set = Content();
  const int media = static_cast<int>(set.files.size());
  test::TempDir work;
  const auto data = work.path() / "data";
  // A server of its own, so it can be taken down: the cache is keyed by the server's address,
  // and a warm start means the same address with nothing answering.
  auto server =
      std::make_unique<test::ContentServerProcess>(std::vector<std::string>{"--root", set.served.string()});
  const std::string base = server->baseUrl();
  if (RunSync(base, data, media).delivered != media) state.SkipWithError("cold sync incomplete");
  server.reset();
  double best = 1e9, bestFloor = 1e9;
  long peak = 0;
  for (auto _ : state) {
    const WarmFigures f = WarmInChild(base, data, media);
    if (f.delivered != media) state.SkipWithError("warm start did not count every file");
    state.SetIterationTime(f.seconds);
    best = std::min(best, f.seconds);
    peak = std::max(peak, f.peakKb);
    bestFloor = std::min(bestFloor, ReadFloor(data / "persistent" / "caching"));
  }
  platform::Log::SetSink(previous);
  state.counters["files"] = media;
  state.counters["read_floor_s"] = bestFloor;
  state.counters["ratio"] = best / bestFloor;
  state.counters["peak_MB"] = peak / 1024.0;
}

BENCHMARK(ColdSync)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(WarmStart)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace glendrow::bench

BENCHMARK_MAIN();
