#include "content/DataParser.h"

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

void DataParser::InitialDownload() {
  Fetch(
      birdsEndPoint, birdsDownloaded, birdsDownloading,
      [](DataParser& p) { p.birdsDataObject->clearBirds(); }, &DataParser::BirdsCallback);
  Fetch(
      seasonsEndPoint, seasonsDownloaded, seasonsDownloading,
      [](DataParser& p) { p.seasonsDataObject->clearSeasons(); }, &DataParser::SeasonsCallback);
  Fetch(
      routesEndPoint, routesDownloaded, routesDownloading,
      [](DataParser& p) { p.routesDataObject->clearRoutes(); }, &DataParser::RoutesCallback);
  Fetch(
      environmentsEndPoint, environmentsDownloaded, environmentsDownloading,
      [](DataParser& p) { p.environmentsDataObject->clearEnvironments(); },
      &DataParser::EnvironmentsCallback);
}

void DataParser::Fetch(const char* endpoint, bool downloaded, bool& downloading, void (*clear)(DataParser&),
                       Callback callback) {
  if (downloaded) return;
  APICaller* api = APICaller::Instance();
  if (!api) {
    Log::Error(std::string("No API client to fetch ") + endpoint);
    return;
  }
  downloading = true;
  clear(*this);
  std::weak_ptr<bool> alive = alive_;
  api->Get(
      endpoint,
      [this, alive, callback](const std::string& data, bool error) {
        if (!alive.expired()) (this->*callback)(data, error);
      },
      endpoint);
}

bool DataParser::IsDownloading() const {
  return birdsDownloading || routesDownloading || seasonsDownloading || environmentsDownloading;
}

bool DataParser::AllDownloadsComplete() const {
  bool complete = birdsDownloaded && routesDownloaded && seasonsDownloaded && environmentsDownloaded;
  if (complete) Log::Information("TOTAL SIZE " + std::to_string(sizeOfPhotos));
  return complete;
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

void DataParser::BirdsCallback(const std::string& data, bool error) {
  if (error) {
    Log::Information("Failed to get Bird data");
  } else if (auto root = FeedDecoder::DecodeBirds(data); !root) {
    LogUndecodable(birdsEndPoint, "Failed to get Bird data");
  } else {
    for (const auto& bird : root->data) birdsDataObject->updateBirdData(bird);
    birdsDownloaded = true;
    for (const auto& bird : *birdsDataObject->birds) AddSize(bird->photoSize);
  }
  birdsDownloading = false;
}

void DataParser::SeasonsCallback(const std::string& data, bool error) {
  if (error) {
    Log::Information("Failed to get Seasons data");
  } else if (auto root = FeedDecoder::DecodeSeasons(data); !root) {
    LogUndecodable(seasonsEndPoint, "Failed to get Seasons data");
  } else {
    for (const auto& season : root->data) seasonsDataObject->updateSeasonData(season);
    seasonsDownloaded = true;
    for (const auto& season : *seasonsDataObject->seasons) AddSize(season->sizeOfPhotos);
  }
  seasonsDownloading = false;
}

void DataParser::RoutesCallback(const std::string& data, bool error) {
  if (error) {
    Log::Information("Failed to get Routes data");
  } else if (auto root = FeedDecoder::DecodeRoutes(data); !root) {
    LogUndecodable(routesEndPoint, "Failed to get Routes data");
  } else {
    for (const auto& route : root->data) routesDataObject->updateRouteData(route);
    routesDownloaded = true;
    for (const auto& route : *routesDataObject->routes) AddSize(route->sizeOfPhotos);
  }
  routesDownloading = false;
}

void DataParser::EnvironmentsCallback(const std::string& data, bool error) {
  if (error) {
    Log::Information("Failed to get Environments data");
  } else if (auto root = FeedDecoder::DecodeEnvironments(data); !root) {
    LogUndecodable(environmentsEndPoint, "Failed to get Environments data");
  } else {
    for (const auto& environment : root->data) environmentsDataObject->updateEnvironmentData(environment);
    environmentsDownloaded = true;
  }
  environmentsDownloading = false;
}

}  // namespace glendrow::content
