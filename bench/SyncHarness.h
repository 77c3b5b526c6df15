#pragma once
// Whole-app sync runs for the benches: the real API client, coordinator, stores and libcurl
// against our content server on loopback, frames stepped as fast as they go.

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "content/APICaller.h"
#include "content/ContentStores.h"
#include "content/DataParser.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/http/CurlHttp.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"

extern char** environ;

namespace glendrow::bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

// Runs a program with an argument vector (no shell) and waits for it; true on exit code 0.
inline bool Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The storage files of a content folder, as "storage/<id>/<file>" paths.
inline std::vector<std::string> StoragePaths(const std::filesystem::path& root) {
  std::vector<std::string> out;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "storage"))
    if (entry.is_regular_file()) out.push_back(std::filesystem::relative(entry.path(), root).string());
  return out;
}

// Quiet sink: the queues log a line per file, which would time the terminal, not the app.
class NullLog : public platform::LogSink {
 public:
  void Write(platform::LogLevel, std::string_view) override {}
};

struct SyncResult {
  double seconds = 0;
  int delivered = 0;
  long frames = 0;
  double frameP99 = 0;  // seconds of main-thread work per frame
  double frameMax = 0;
};

inline void FrameFigures(std::vector<double> frames, SyncResult& result) {
  if (frames.empty()) return;
  std::sort(frames.begin(), frames.end());
  result.frameP99 = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
  result.frameMax = frames.back();
}

// One run of the app's first-start sync on data folder `data` until `mediaCount` files are in.
inline SyncResult RunSync(const std::string& baseUrl, const std::filesystem::path& data, int mediaCount) {
  std::filesystem::create_directories(data / "persistent");
  platform::Files files((data / "persistent").string(), (data / "assets").string() + "/");
  platform::PreferenceStore prefs(data / "preferences.json");
  platform::HttpSettings httpSettings;
  httpSettings.connectTimeoutSeconds = 5;
  platform::CurlHttp http(httpSettings);
  platform::Files::SetInstance(&files);
  platform::PreferenceStore::SetInstance(&prefs);
  platform::Http::SetInstance(&http);
  content::APICaller::SetBaseAddress(baseUrl);
  content::ContentStores stores;
  SyncResult result;
  {
    platform::ManualClock clock;
    platform::Engine engine(clock);
    engine.AddHook(platform::FramePhase::Requests, [&] { http.Poll(); });
    engine.scenes().Register("Start", [&](platform::Scene&) {
      platform::GameObject::Create("APICaller").AddComponent<content::APICaller>();
      auto& parser = platform::GameObject::Create("DataParser").AddComponent<content::DataParser>();
      parser.routesDataObject = &stores.routes;
      parser.birdsDataObject = &stores.birds;
      parser.seasonsDataObject = &stores.seasons;
      parser.environmentsDataObject = &stores.environments;
    });
    const auto start = Clock::now();
    engine.LoadFirstScene("Start");
    const auto limit = start + std::chrono::seconds(120);
    auto delivered = [] { return content::APICaller::Instance()->downloadedImagesCount; };
    std::vector<double> frames;
    while (delivered() < mediaCount && Clock::now() < limit) {
      clock.Advance(1.0 / 60);
      const auto frameStart = Clock::now();
      engine.Frame();
      frames.push_back(Seconds(frameStart));
    }
    result = {Seconds(start), delivered(), static_cast<long>(frames.size())};
    FrameFigures(std::move(frames), result);
    engine.Shutdown();
  }
  prefs.Save();
  platform::Http::SetInstance(nullptr);
  platform::Files::SetInstance(nullptr);
  platform::PreferenceStore::SetInstance(nullptr);
  return result;
}

inline long PeakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace glendrow::bench
