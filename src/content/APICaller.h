#pragma once
// The single client of the content server. Get fetches a feed as text and keeps a copy of every
// successful body in the response cache, falling back to that copy when the server cannot be
// reached. RequestImage and RequestAudio hand media requests to the two download queues, which
// count delivered files in downloadedImagesCount; the queues share the client's writer threads,
// which make downloaded files durable, and one pacer for the preference saves their keys need.
// All tasks run on this object, which survives scene loads; a second APICaller (the start scene
// loaded again) removes itself at once.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "content/AudioDownloader.h"
#include "content/ImageDownloader.h"
#include "content/PreferenceSavePacer.h"
#include "platform/engine/Component.h"
#include "platform/services/http/Http.h"
#include "platform/services/http/HttpRequest.h"
#include "platform/services/storage/DurableWriter.h"

namespace glendrow::content {

class APICaller : public platform::Component {
 public:
  using ResultCallback = std::function<void(const std::string& data, bool error)>;
  // Whether a body the server answered with is the feed asked for. A body it refuses (a captive
  // portal's login page, an error page sent with status 200) counts as a failed fetch: the cached
  // copy is used and kept.
  using BodyCheck = std::function<bool(const std::string& body)>;

  static APICaller* Instance() { return instance_; }

  // The content server's base address, ending in "/"; the app sets it from its settings before
  // the start scene is built.
  static const std::string& baseAddress() { return baseAddress_; }
  static void SetBaseAddress(std::string address) { baseAddress_ = std::move(address); }
  static std::string apiUrl() { return baseAddress_ + "api/v1/"; }
  // Media files each queue fetches at once (1: strictly one after another); a setting.
  static int fetchAhead() { return fetchAhead_; }
  static void SetFetchAhead(int files) { fetchAhead_ = files < 1 ? 1 : files; }

  // A GET on the installed HTTP client; without one, a request that has already failed.
  static std::shared_ptr<platform::HttpRequest> StartGet(const std::string& url,
                                                         std::size_t maxBytes = platform::Http::kNoLimit);
  // The same, with the body written to `file` as it arrives.
  static std::shared_ptr<platform::HttpRequest> StartDownload(const std::string& url, std::size_t maxBytes,
                                                              const std::string& file);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Get(const std::string& endpoint, ResultCallback resultCallback, const std::string& cachingFileName,
           BodyCheck isFeed = {});
  platform::Task GetCO(std::string urlPath, ResultCallback resultCallback, std::string cachingFileName,
                       BodyCheck isFeed = {});
  platform::Task cacheNextFrame(std::string text, std::string fileName);

  // feedSize: the file's size as its feed states it, 0 when unknown.
  void RequestImage(const std::string& imageUrl, MediaCallback onDone, const std::string& cachingKey,
                    const std::string& imageUpdatedTime, std::int64_t feedSize = 0);
  void RequestAudio(const std::string& audioUrl, MediaCallback onDone, const std::string& cachingKey,
                    const std::string& audioUpdatedTime, std::int64_t feedSize = 0);

  // The cache name a media address is kept under: the queue's name for it, unless another
  // address already has that name ("storage/1/1a.png" and "storage/11/a.png" both drop to
  // ".../storage11a.png"), in this run or, as cachedFromKey records, in an earlier one; a later
  // address then gets a name of its own, so no request is ever answered with another file's
  // bytes. The two queues share the one cache folder, so they share this.
  std::string CacheNameFor(const std::string& url);
  // Preference key prefix: per cache name, the address of the file stored under it. Files kept
  // before this key existed have none and stay valid for whichever address asks for them.
  static constexpr std::string_view cachedFromKey = "CACHED_FROM_";
  // False once the cache cannot keep media files; the reason is logged once and kept in
  // storageProblem(), and the queues download nothing more this run.
  bool CanKeepMedia();
  // A write found the storage full: from now on CanKeepMedia() is false, for the reason given.
  void StopKeepingMedia(const std::string& reason);
  const std::string& storageProblem() const { return storageProblem_; }
  // True when both queues have answered every request made so far.
  bool MediaQueuesIdle() const;
  // True when neither queue has a transfer in flight: no more files are coming for a batch soon.
  bool MediaTransfersIdle() const;
  // True when a queue has a file ready whose answer waits for a frame with time for it.
  bool MediaAnswersWaiting() const;
  ImageDownloader* imageDownloader() const { return imageDownloader_.get(); }
  AudioDownloader* audioDownloader() const { return audioDownloader_.get(); }
  platform::DurableWriter& writer() { return *writer_; }
  PreferenceSavePacer& savePacer() { return savePacer_; }

  // Media requests, images and audio together, that ended with a file in the cache this run.
  std::int32_t downloadedImagesCount = 0;
  // Their sizes as the feeds state them, for the progress of the first download.
  std::int64_t downloadedBytes = 0;

 private:
  // What GetCO does with the finished request.
  void Answer(const std::shared_ptr<platform::HttpRequest>& request, const std::string& urlPath,
              const ResultCallback& resultCallback, const std::string& cachingFileName,
              const BodyCheck& isFeed);
  platform::Task CheckedAnswer(std::shared_ptr<platform::HttpRequest> request, std::string urlPath,
                               ResultCallback resultCallback, std::string cachingFileName, BodyCheck isFeed);
  // A failed fetch: the cached copy, else the failed body with the error flag.
  void AnswerFromCache(const std::string& failedBody, const ResultCallback& resultCallback,
                       const std::string& cachingFileName);

  struct UnwrittenCache {
    std::string fileName;
    std::string text;
  };

  static inline APICaller* instance_ = nullptr;
  static inline std::string baseAddress_;
  static inline int fetchAhead_ = 8;
  // Declared before the queues, so their writes are finished when they go.
  std::unique_ptr<platform::DurableWriter> writer_;
  PreferenceSavePacer savePacer_;
  std::unordered_map<std::string, std::string> cacheNameOwners_;  // cache name -> its address
  std::string storageProblem_;
  long storageCheckedInFrame_ = -1;
  // Feed bodies fetched whose cache write is still ahead, by the order they came in.
  std::map<std::uint64_t, UnwrittenCache> unwrittenCaches_;
  std::uint64_t nextCacheId_ = 0;
  std::unique_ptr<ImageDownloader> imageDownloader_;
  std::unique_ptr<AudioDownloader> audioDownloader_;
};

}  // namespace glendrow::content
