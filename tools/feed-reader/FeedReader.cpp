/*
 * Runs APICaller in a small engine of its own: the constructor installs the file and HTTP
 * instances and registers a scene that holds the client. FetchFeeds loads that scene and steps
 * engine frames until each feed has answered or time is up, then shuts the engine down. Fetch
 * needs no frames and polls http_ itself. The installed instances are shared by the whole process,
 * so two readers must not be alive at once.
 */
#include "FeedReader.h"

#include <chrono>
#include <random>
#include <thread>

#include "content/APICaller.h"

namespace glendrow::tools {
namespace {

using content::APICaller;

std::filesystem::path FreshFolder() {
  std::random_device random;
  const auto base = std::filesystem::temp_directory_path();
  std::filesystem::path path;
  do {
    path = base / ("glendrow-tool-" + std::to_string(random()) + std::to_string(random()));
  } while (std::filesystem::exists(path));
  std::filesystem::create_directories(path);
  return path;
}

platform::HttpSettings ToolHttpSettings() {
  platform::HttpSettings settings;
  settings.connectTimeoutSeconds = 5;
  settings.stallSeconds = 15;
  return settings;
}

}  // namespace

FeedReader::FeedReader(const std::string& baseAddress)
    : scratch_(FreshFolder()), files_(scratch_.string(), ""), http_(ToolHttpSettings()) {
  platform::Files::SetInstance(&files_);
  platform::Http::SetInstance(&http_);
  APICaller::SetBaseAddress(baseAddress);
  engine_.AddHook(platform::FramePhase::Requests, [this] { http_.Poll(); });
  engine_.scenes().Register("FeedReader", [](platform::Scene&) {
    platform::GameObject::Create("APICaller").AddComponent<APICaller>();
  });
}

FeedReader::~FeedReader() {
  // Shut down first, while http_ and files_ are still installed.
  engine_.Shutdown();
  platform::Http::SetInstance(nullptr);
  platform::Files::SetInstance(nullptr);
  std::error_code ec;
  std::filesystem::remove_all(scratch_, ec);
}

bool FeedReader::StepUntil(const std::function<bool()>& done) {
  // curl's own limits end every transfer; this only guards against a server that trickles.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    engine_.Frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

std::vector<FeedBody> FeedReader::FetchFeeds() {
  std::vector<FeedBody> bodies;
  // Filled completely before the first request, because the callbacks keep references into the
  // vector and growing it would break them. error starts as true, so a feed that never answers
  // counts as failed.
  for (const char* endpoint : endpoints) bodies.push_back({endpoint, {}, true, {}});
  engine_.LoadFirstScene("FeedReader");
  int answered = 0;
  for (auto& body : bodies)
    APICaller::Instance()->Get(
        body.endpoint,
        [&body, &answered](const std::string& data, bool error) {
          body.text = data;
          body.error = error;
          ++answered;
        },
        body.endpoint);
  StepUntil([&] { return answered == int(bodies.size()); });
  // Without the client the stores build their records without requesting any media.
  engine_.Shutdown();
  for (auto& body : bodies) {
    if (!body.error) continue;
    const std::string url = APICaller::apiUrl() + body.endpoint;
    body.reason = "no answer in time";
    // There is no break: with several matching log lines the last one becomes the reason.
    for (const auto& line : log_.Messages(platform::LogLevel::Error))
      if (line.ends_with(" on url: " + url)) body.reason = line;
  }
  return bodies;
}

MediaFile FeedReader::Fetch(const std::string& url) {
  auto request = APICaller::StartGet(url);
  while (!request->isDone()) {
    // No engine frame runs here, so without this call the transfer would not move on.
    http_.Poll();
    if (!request->isDone()) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return {request->error(), request->responseCode(), request->bytes()};
}

}  // namespace glendrow::tools
