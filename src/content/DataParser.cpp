/*
 * Takes each feed of a static table from request to filled store. Fetch sends the request; its
 * answer reaches FeedCallback, which queues a Filling that either already holds its decoded steps
 * or has a worker producing them. Update runs those steps in slices, and Filled settles the flags.
 * A feed's downloading flag stays set through all of this, so IsDownloading covers decoding and
 * filling as well as the network. Callbacks and jobs may keep references to table rows because the
 * table is static.
 */
#include "content/DataParser.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include "content/APICaller.h"
#include "content/FeedDecoder.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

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

// A duplicate destroyed by Start also ends here, so the pointer is cleared only by the instance
// that set it.
void DataParser::OnDestroy() {
  if (instance == this) instance = nullptr;
}

namespace {

// One step per record of a decoded root, each handing its record to `add`, then `finish`; none for
// a body that did not decode. The root lives as long as its steps.
template <typename Root, typename Add, typename Weight>
std::optional<FeedFill> StepsOf(std::optional<Root> decoded, Add add, Weight weight,
                                std::function<void()> finish = {}) {
  if (!decoded) return std::nullopt;
  // Each step refers to a record inside root->data and also shares ownership of the root, so the
  // records last until the final step is gone. The root is const, so its vector cannot grow and
  // move them.
  auto root = std::make_shared<const Root>(std::move(*decoded));
  FeedFill fill{{}, std::move(finish)};
  fill.steps.reserve(root->data.size());
  for (const auto& record : root->data)
    fill.steps.push_back({weight(record), [root, &record, add] { add(record); }});
  return fill;
}

constexpr auto kOneRecord = [](const auto&) { return std::size_t{1}; };

}  // namespace

// Columns of each feed in the order the fetches start: birds, seasons, routes, habitats.
const DataParser::Feed DataParser::kFeeds[4] = {
    {birdsEndPoint, "Failed to get Bird data", &DataParser::birdsDownloaded, &DataParser::birdsDownloading,
     [](DataParser& p) { p.birdsDataObject->clearBirds(); },
     [](DataParser& p, const std::string& body, FeedDecoder::Data data) {
       return StepsOf(
           FeedDecoder::DecodeBirds(body, data),
           [&p](const BirdsJsonObject& bird) { p.birdsDataObject->updateBirdData(bird); }, kOneRecord,
           [&p] {
             // Reads the filled store rather than the decoded records, so it has to run after the
             // last step.
             for (const auto& bird : *p.birdsDataObject->birds) p.AddSize(bird->photoSize);
           });
     }},
    {seasonsEndPoint, "Failed to get Seasons data", &DataParser::seasonsDownloaded,
     &DataParser::seasonsDownloading, [](DataParser& p) { p.seasonsDataObject->clearSeasons(); },
     [](DataParser& p, const std::string& body, FeedDecoder::Data data) {
       return StepsOf(
           FeedDecoder::DecodeSeasons(body, data),
           [&p](const SeasonsJsonObject& season) { p.seasonsDataObject->updateSeasonData(season); },
           kOneRecord,
           [&p] {
             for (const auto& season : *p.seasonsDataObject->seasons) p.AddSize(season->sizeOfPhotos);
           });
     }},
    {routesEndPoint, "Failed to get Routes data", &DataParser::routesDownloaded,
     &DataParser::routesDownloading, [](DataParser& p) { p.routesDataObject->clearRoutes(); },
     [](DataParser& p, const std::string& body, FeedDecoder::Data data) {
       // A route weighs its objects too: each builds a record and requests its media.
       return StepsOf(
           FeedDecoder::DecodeRoutes(body, data),
           [&p](const RouteJsonObject& route) { p.routesDataObject->updateRouteData(route); },
           [](const RouteJsonObject& route) { return 1 + route.routeobjs.size(); },
           [&p] {
             for (const auto& route : *p.routesDataObject->routes) p.AddSize(route->sizeOfPhotos);
           });
     }},
    {environmentsEndPoint, "Failed to get Environments data", &DataParser::environmentsDownloaded,
     &DataParser::environmentsDownloading,
     [](DataParser& p) { p.environmentsDataObject->clearEnvironments(); },
     [](DataParser& p, const std::string& body, FeedDecoder::Data data) {
       // No finish function here: habitats add nothing to sizeOfPhotos.
       return StepsOf(
           FeedDecoder::DecodeEnvironments(body, data),
           [&p](const EnvironmentsJsonObject& e) { p.environmentsDataObject->updateEnvironmentData(e); },
           kOneRecord);
     }},
};

void DataParser::InitialDownload() {
  for (const Feed& feed : kFeeds) Fetch(feed);
}

void DataParser::Fetch(const Feed& feed) {
  if (this->*feed.downloaded) return;
  APICaller* api = APICaller::Instance();
  // Leaving before any flag changes keeps IsDownloading false for this feed, so a later
  // InitialDownload can try again.
  if (!api) {
    Log::Error(std::string("No API client to fetch ") + feed.endpoint);
    return;
  }
  this->*feed.downloading = true;
  // The fill appends to what the store holds (updateEnvironmentData, for one, does not look for an
  // existing id), so the store is emptied first.
  feed.clear(*this);
  // Holds no ownership: both callbacks test it before they use `this`.
  std::weak_ptr<bool> alive = alive_;
  // Only a body that is the feed may replace the cached copy; the check is the decode itself, whose
  // result the answer hands on, so a body is parsed once. The records are built later.
  auto checked = std::make_shared<std::optional<FeedFill>>();
  api->Get(
      feed.endpoint,
      [this, alive, &feed, checked](const std::string& data, bool error) {
        // The exchange leaves the shared slot empty, so a decode is handed on once; an empty slot
        // sends FeedCallback down the path that decodes `data`.
        if (!alive.expired()) FeedCallback(feed, data, error, std::exchange(*checked, std::nullopt));
      },
      feed.endpoint,
      [this, alive, &feed, checked](const std::string& body) {
        if (alive.expired()) return false;
        *checked = feed.decode(*this, body, FeedDecoder::Data::Required);
        return checked->has_value();
      });
}

bool DataParser::IsDownloading() const {
  for (const Feed& feed : kFeeds)
    if (this->*feed.downloading) return true;
  return false;
}

bool DataParser::AllDownloadsComplete() const {
  // Stops at the first feed not yet received, so the total is logged only when all are in.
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

void DataParser::FeedCallback(const Feed& feed, const std::string& data, bool error,
                              std::optional<FeedFill> checked) {
  // With downloaded still false and downloading cleared, the next InitialDownload fetches this
  // feed again.
  if (error) {
    Log::Information(feed.failureLine);
    this->*feed.downloading = false;
    return;
  }
  if (checked)
    StartFilling(feed, std::move(*checked));
  else
    StartFilling(feed, data);
}

void DataParser::StartFilling(const Feed& feed, FeedFill decoded) {
  Filling filling{&feed, nullptr, nullptr};
  filling.fill = std::move(decoded);
  // This filling has no worker and no result slot; marking the result as taken keeps FillSlice
  // from dereferencing those null pointers.
  filling.decodedTaken = true;
  fillings_.push_back(std::move(filling));
}

void DataParser::StartFilling(const Feed& feed, std::string body) {
  Filling filling{&feed, std::make_shared<platform::LatestJobWorker>(),
                  std::make_shared<std::optional<FeedFill>>()};
  // The job owns its copy of the body and a share of the result slot, because it runs after this
  // call has returned and the Filling has moved into the vector.
  filling.decoder->Submit([this, &feed, decoded = filling.decoded, body = std::move(body)] {
    *decoded = feed.decode(*this, body, FeedDecoder::Data::MayBeMissing);
  });
  if (platform::Time::clockStepped())
    platform::Engine::Get().WaitBeforeNextFrame([decoder = filling.decoder] { decoder->WaitIdle(); });
  fillings_.push_back(std::move(filling));
}

// One record budget serves all queued feeds, front first: if the first uses 40 of 64, the next
// gets 24. A feed still decoding uses none and does not hold up those behind it.
void DataParser::Update() {
  std::size_t budget = kRecordsPerFrame;
  for (auto it = fillings_.begin(); it != fillings_.end() && budget > 0;)
    it = FillSlice(*it, budget) ? fillings_.erase(it) : std::next(it);
}

bool DataParser::FillSlice(Filling& filling, std::size_t& budget) {
  if (!filling.decodedTaken) {
    // The worker writes the result slot until it is idle, so the slot is not read before then.
    if (!filling.decoder->idle()) return false;
    filling.decodedTaken = true;
    filling.fill = std::move(*filling.decoded);
    // An undecodable feed is reported as not received, and returning true drops it from the queue.
    if (!filling.fill) {
      Filled(*filling.feed, false);
      return true;
    }
  }
  const std::vector<FeedFill::Step>& steps = filling.fill->steps;
  // Room is tested before a step, not against its weight, so the last step of a frame may
  // overshoot.
  while (filling.next < steps.size() && budget > 0 && fillBudget_.HasRoom()) {
    const FrameBudget::Item timed(fillBudget_);
    const FeedFill::Step& step = steps[filling.next++];
    step.fill();
    // The minimum stops the unsigned budget from wrapping: with 5 left, a route of weight 21
    // brings it to 0.
    budget -= std::min(budget, step.weight);
  }
  // A feed whose last step just used up the budget finishes in this same frame, as does an empty
  // feed, which has no steps.
  if (filling.next < steps.size()) return false;
  if (filling.fill->finish) filling.fill->finish();
  Filled(*filling.feed, true);
  return true;
}

void DataParser::Filled(const Feed& feed, bool decoded) {
  if (decoded)
    this->*feed.downloaded = true;
  else
    LogUndecodable(feed.endpoint, feed.failureLine);
  this->*feed.downloading = false;
}

}  // namespace glendrow::content
