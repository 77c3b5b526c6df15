#include "content/DataParser.h"

#include <utility>

#include <string>

#include "content/APICaller.h"
#include "content/FeedDecoder.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace glendrow::content {

using platform::Log;

void DataParser::Start() {
  if (instance) {
    platform::Destroy(&gameObject());
    return;
  }
  instance = this;
  platform::DontDestroyOnLoad(&gameObject());
  InitialDownload();
}

void DataParser::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Columns of each feed in the order the fetches start: birds, seasons, routes, habitats.
const DataParser::Feed DataParser::kFeeds[4] = {
    {birdsEndPoint, "Failed to get Bird data", &DataParser::birdsDownloaded, &DataParser::birdsDownloading,
     [](DataParser& p) { p.birdsDataObject->clearBirds(); },
     [](DataParser& p, const std::string& body, FeedDecoder::Data data) {
       auto root = FeedDecoder::DecodeBirds(body, data);
       if (!root) return false;
       for (const auto& bird : root->data) p.birdsDataObject->updateBirdData(bird);
       for (const auto& bird : *p.birdsDataObject->birds) p.AddSize(bird->photoSize);
       return true;
     }},
    {seasonsEndPoint, "Failed to get Seasons data", &DataParser::seasonsDownloaded,
     &DataParser::seasonsDownloading, [](DataParser& p) { p.seasonsDataObject->clearSeasons(); },
     [](DataParser& p, const std::string& body, FeedDecoder::Data data) {
       auto root = FeedDecoder::DecodeSeasons(body, data);
       if (!root) return false;
       for (const auto& season : root->data) p.seasonsDataObject->updateSeasonData(season);
       for (const auto& season : *p.seasonsDataObject->seasons) p.AddSize(season->sizeOfPhotos);
       return true;
     }},
    {routesEndPoint, "Failed to get Routes data", &DataParser::routesDownloaded,
     &DataParser::routesDownloading, [](DataParser& p) { p.routesDataObject->clearRoutes(); },
     [](DataParser& p, const std::string& body, FeedDecoder::Data data) {
       auto root = FeedDecoder::DecodeRoutes(body, data);
       if (!root) return false;
       for (const auto& route : root->data) p.routesDataObject->updateRouteData(route);
       for (const auto& route : *p.routesDataObject->routes) p.AddSize(route->sizeOfPhotos);
       return true;
     }},
    {environmentsEndPoint, "Failed to get Environments data", &DataParser::environmentsDownloaded,
     &DataParser::environmentsDownloading,
     [](DataParser& p) { p.environmentsDataObject->clearEnvironments(); },
     [](DataParser& p, const std::string& body, FeedDecoder::Data data) {
       auto root = FeedDecoder::DecodeEnvironments(body, data);
       if (!root) return false;
       for (const auto& environment : root->data)
         p.environmentsDataObject->updateEnvironmentData(environment);
       return true;
     }},
};

void DataParser::InitialDownload() {
  for (const Feed& feed : kFeeds) Fetch(feed);
}

void DataParser::Fetch(const Feed& feed) {
  if (this->*feed.downloaded) return;
  APICaller* api = APICaller::Instance();
  if (!api) {
    Log::Error(std::string("No API client to fetch ") + feed.endpoint);
    return;
  }
  this->*feed.downloading = true;
  feed.clear(*this);
  std::weak_ptr<bool> alive = alive_;
  // The check that lets a fresh body replace the cached copy is the fill itself, so a feed is
  // decoded once; a body without the feed's "data" list fills nothing and is refused.
  api->Get(
      feed.endpoint,
      [this, alive, &feed](const std::string& data, bool error) {
        if (!alive.expired()) FeedCallback(feed, data, error);
      },
      feed.endpoint,
      [this, alive, &feed](const std::string& body) {
        if (alive.expired() || !feed.fill(*this, body, FeedDecoder::Data::Required)) return false;
        filledByCheck_ = &feed;
        return true;
      });
}

bool DataParser::IsDownloading() const {
  for (const Feed& feed : kFeeds)
    if (this->*feed.downloading) return true;
  return false;
}

bool DataParser::AllDownloadsComplete() const {
  for (const Feed& feed : kFeeds)
    if (!(this->*feed.downloaded)) return false;
  Log::Information("TOTAL SIZE " + std::to_string(sizeOfPhotos));
  return true;
}

// A body that is not the feed's shape is treated like a failed fetch, so a later attempt
// fetches the feed again.
void DataParser::LogUndecodable(const char* endpoint, const char* failureLine) {
  Log::Warning(std::string("The ") + endpoint + " feed could not be decoded");
  Log::Information(failureLine);
}

void DataParser::AddSize(std::int64_t size) {
  Log::Information(" Photo size " + std::to_string(size));
  sizeOfPhotos += size;
}

void DataParser::FeedCallback(const Feed& feed, const std::string& data, bool error) {
  const bool filled = std::exchange(filledByCheck_, nullptr) == &feed;
  if (error) {
    Log::Information(feed.failureLine);
  } else if (!filled && !feed.fill(*this, data, FeedDecoder::Data::MayBeMissing)) {
    LogUndecodable(feed.endpoint, feed.failureLine);
  } else {
    this->*feed.downloaded = true;
  }
  this->*feed.downloading = false;
}

}  // namespace glendrow::content
