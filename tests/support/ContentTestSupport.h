#pragma once
// Real parts for content-layer tests: an engine on a hand-stepped clock whose Requests hook
// polls libcurl, the content server on loopback serving a folder the test writes, and the file
// and preference services on a temp folder. Layout of the temp folder:
//   persistent/   the persistent data folder P
//   assets/       the asset folder B
//   prefs.json    the preference store (outside P, so tests can watch P alone)
//   served/       the content server's root (api/v1/<endpoint>.json, storage/<id>/<file>)

#include <signal.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "content/APICaller.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/services/http/CurlHttp.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::test {

inline void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ContentFixture {
 public:
  explicit ContentFixture(platform::HttpSettings settings = {}) : http(settings) {
    std::filesystem::create_directories(persistent());
    std::filesystem::create_directories(served());
    platform::Files::SetInstance(&files);
    platform::PreferenceStore::SetInstance(&prefs);
    platform::Http::SetInstance(&http);
    engine.engine.AddHook(platform::FramePhase::Requests, [this] { http.Poll(); });
  }
  ~ContentFixture() {
    engine.engine.Shutdown();  // ends every task while the services still exist
    platform::Http::SetInstance(nullptr);
    content::APICaller::SetBaseAddress({});
  }
  ContentFixture(const ContentFixture&) = delete;
  ContentFixture& operator=(const ContentFixture&) = delete;

  std::filesystem::path persistent() const { return root.path() / "persistent"; }
  std::filesystem::path assets() const { return root.path() / "assets"; }
  std::filesystem::path served() const { return root.path() / "served"; }
  // P + "/caching" + name, as the cache spells it.
  std::string CachePath(const std::string& name) const { return persistent().string() + "/caching" + name; }

  void Serve(const std::string& relativePath, std::string_view bytes) const {
    WriteFile(served() / relativePath, bytes);
  }
  // Starts the server on the served folder (extra flags: faults) and points the client at it.
  void StartServer(std::vector<std::string> flags = {}) {
    flags.insert(flags.begin(), {"--root", served().string()});
    server = std::make_unique<ContentServerProcess>(flags);
    content::APICaller::SetBaseAddress(server->baseUrl());
  }
  // The server goes away at once (a graceful stop would wait out the client's kept-alive
  // connections); the client's base address now leads to a loopback port where nothing listens.
  void ServerDown() {
    if (!server) StartServer();
    server->Stop(SIGKILL);
  }

  // Builds a "Start" scene holding the client, as the app's start scene does.
  content::APICaller& StartApiCaller() {
    if (!engine.engine.scenes().Has("Start"))
      engine.engine.scenes().Register("Start", [](platform::Scene&) {
        platform::GameObject::Create("APICaller").AddComponent<content::APICaller>();
      });
    engine.engine.LoadFirstScene("Start");
    return *content::APICaller::Instance();
  }

  // Steps frames of dt until done() holds. Real sockets take real time, so this also waits a
  // little between frames; false (instead of hanging) after an unreasonably long time.
  bool StepUntil(const std::function<bool()>& done, double dt = 0.02) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      engine.Step(dt);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Steps until the preferences on disk satisfy `holds`: saves are written off the main thread, so
  // one lands some frames after it is asked for.
  bool StepUntilSaved(const std::function<bool(const platform::PreferenceStore&)>& holds) {
    return StepUntil([&] { return holds(platform::PreferenceStore(prefs.file())); });
  }

  TempDir root;
  platform::LogCapture log;
  platform::Files files{persistent().string(), assets().string() + "/"};
  platform::PreferenceStore prefs{root.path() / "prefs.json"};
  platform::CurlHttp http;
  EngineFixture engine;
  std::unique_ptr<ContentServerProcess> server;
};

}  // namespace glendrow::test
