#pragma once
// Runs the download of the four feeds: fetches each through the API client, decodes it, fills
// its store and keeps per-feed flags (being fetched, received) plus the total media size the
// feeds state. A long-lived service of the start scene: the first one registers at its start
// step, survives scene loads and starts the download; a later copy destroys its own object.
// A received feed is never fetched again; a failed or undecodable one is fetched again by the
// next InitialDownload.
//
// A fresh body is decoded where it is checked to be the feed, on the client's worker; a cached copy
// on a thread of its own. The decoded records fill the store a slice a frame (kRecordsPerFrame records,
// fewer when they take more than kFillShare of the frame, except on a stepped clock, where the count
// alone decides), so that a feed of thousands of objects never holds up one frame. A feed counts as received
// once its store is full. On a clock stepped by hand the next frame waits for the decode, so every run fills
// at the same frames.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/BirdsData.h"
#include "content/EnvironmentsData.h"
#include "content/FeedDecoder.h"
#include "content/FeedFill.h"
#include "content/FrameBudget.h"
#include "content/RoutesData.h"
#include "content/SeasonsData.h"
#include "platform/engine/Component.h"
#include "platform/services/images/LatestJobWorker.h"

namespace glendrow::content {

class DataParser : public platform::Component {
 public:
  static constexpr const char* birdsEndPoint = "birds";
  static constexpr const char* routesEndPoint = "routes";
  static constexpr const char* seasonsEndPoint = "conventional-signs";
  static constexpr const char* environmentsEndPoint = "gamemaps";
  // Records built into the stores in one frame (a route weighs one and one per object), and the
  // seconds of a frame they may take; the first record of a frame is built whatever it takes.
  static constexpr std::size_t kRecordsPerFrame = 64;
  static constexpr double kFillShare = 0.004;

  static DataParser* Instance() { return instance; }

  // The shared stores; set in the scene.
  RoutesData* routesDataObject = nullptr;
  BirdsData* birdsDataObject = nullptr;
  SeasonsData* seasonsDataObject = nullptr;
  EnvironmentsData* environmentsDataObject = nullptr;

  bool birdsDownloaded = false, routesDownloaded = false, seasonsDownloaded = false,
       environmentsDownloaded = false;
  bool birdsDownloading = false, routesDownloading = false, seasonsDownloading = false,
       environmentsDownloading = false;
  // Byte size, as the feeds state it, of the media of every feed received so far.
  std::int64_t sizeOfPhotos = 0;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Starts a fetch of every feed not yet received. Callers invoke it only while IsDownloading()
  // is false, so no feed is fetched twice at once.
  void InitialDownload();
  bool IsDownloading() const;
  // Logs the total size each time it answers true.
  bool AllDownloadsComplete() const;

  // One row of the feed table: what differs between the four feeds.
  struct Feed {
    const char* endpoint;
    const char* failureLine;
    bool DataParser::*downloaded;
    bool DataParser::*downloading;
    void (*clear)(DataParser&);
    // Decodes the body into the steps that fill the store and add its media sizes; none for an
    // undecodable body, which leaves the store as it was. Runs on any thread: the steps, not the
    // decode, touch the parser.
    std::optional<FeedFill> (*decode)(DataParser&, const std::string& body, FeedDecoder::Data data);
  };

  // The result callback of every feed fetch; `checked` holds the decode made when the body was
  // checked to be the feed, none for a body that was not checked (the cached copy).
  void FeedCallback(const Feed& feed, const std::string& data, bool error, std::optional<FeedFill> checked);

 private:
  // A feed being decoded, then filled into its store.
  // The decode runs on the feed's own worker (on the browser's one thread between frames) and
  // leaves its result in `decoded`, read once the worker is idle.
  struct Filling {
    const Feed* feed;
    // Shared with the wait of a stepped clock's next frame.
    std::shared_ptr<platform::LatestJobWorker> decoder;
    std::shared_ptr<std::optional<FeedFill>> decoded;
    std::optional<FeedFill> fill;
    bool decodedTaken = false;
    std::size_t next = 0;
  };

  static const Feed kFeeds[4];
  void Fetch(const Feed& feed);
  void StartFilling(const Feed& feed, std::string body);
  void StartFilling(const Feed& feed, FeedFill decoded);
  // False while the feed is still being decoded or filled.
  bool FillSlice(Filling& filling, std::size_t& budget);
  void Filled(const Feed& feed, bool decoded);
  static void LogUndecodable(const char* endpoint, const char* failureLine);
  void AddSize(std::int64_t size);

  static inline DataParser* instance = nullptr;
  // Callbacks may outlive this object when the engine shuts down with fetches in flight.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::vector<Filling> fillings_;
  FrameBudget fillBudget_{kFillShare, kRecordsPerFrame};
};

}  // namespace glendrow::content
