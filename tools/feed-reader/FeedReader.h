#pragma once
// Reads a content server the way the app does: the four feeds through the app's feed client
// (APICaller on a running engine, polled libcurl) and media files by the same HTTP client. The
// client's response cache lies in a fresh scratch folder, so a server that fails is reported as
// failing instead of being answered from an older copy. The app's log lines are kept, not printed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/http/CurlHttp.h"
#include "platform/services/storage/Files.h"

namespace glendrow::tools {

struct FeedBody {
  std::string endpoint;
  std::string text;
  bool error = false;
  std::string reason;  // the client's error line when the feed could not be fetched
};

struct MediaFile {
  std::string error;  // empty when the file arrived
  long status = 0;
  std::vector<std::uint8_t> bytes;
};

class FeedReader {
 public:
  static constexpr const char* endpoints[] = {"birds", "routes", "conventional-signs", "gamemaps"};

  explicit FeedReader(const std::string& baseAddress);
  ~FeedReader();
  FeedReader(const FeedReader&) = delete;
  FeedReader& operator=(const FeedReader&) = delete;

  // One body per endpoint, in the order above. Once only: the client is gone afterwards.
  std::vector<FeedBody> FetchFeeds();
  MediaFile Fetch(const std::string& url);
  // The scratch persistent data folder, where the app's cache would keep its files.
  const std::filesystem::path& scratch() const { return scratch_; }
  const platform::LogCapture& log() const { return log_; }

 private:
  bool StepUntil(const std::function<bool()>& done);

  std::filesystem::path scratch_;
  platform::LogCapture log_;
  platform::Files files_;
  platform::CurlHttp http_;
  platform::SystemClock clock_;
  platform::Engine engine_{clock_};
};

}  // namespace glendrow::tools
