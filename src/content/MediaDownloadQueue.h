#pragma once
// The mechanism shared by the image and audio queues. Requests are served strictly one at a
// time and answered in request order: a request that arrives while a download runs waits, even
// when its file is cached. A file in the cache is answered at once, unless the update time stored
// for its caching key differs from the request's, in which case the stale file is deleted and
// fetched again. Each delivered file raises the client's downloadedImagesCount; every request
// gets exactly one answer, the local path or empty text.

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "content/MediaRequest.h"
#include "platform/engine/Task.h"

namespace glendrow::content {

class APICaller;

// Preference key prefixes: the file's cache name and the update time it was fetched for.
struct MediaKeys {
  std::string_view cached;
  std::string_view updated;
};

class MediaDownloadQueue {
 public:
  MediaDownloadQueue(APICaller& host, MediaKeys keys) : host_(host), keys_(keys) {}
  MediaDownloadQueue(const MediaDownloadQueue&) = delete;
  MediaDownloadQueue& operator=(const MediaDownloadQueue&) = delete;

  void DownloadOrGetFromCache(const std::string& url, MediaCallback onDone, const std::string& cachingKey,
                              const std::string& updatedTime);
  // False while a download is in flight; otherwise answers the current request and moves on.
  bool continueToNextInQueue();

  std::int32_t waitingForDownloadsCount() const { return waitingForDownloadsCount_; }
  const std::string& cachingKey() const { return cachingKey_; }
  std::size_t waitingRequests() const { return downloadQueue_.size(); }

  // "/" and the URL without its "/" and ":" characters.
  static std::string CacheName(std::string_view url);

 protected:
  const std::string& currentPath() const { return path_; }
  const std::string& currentUpdatedTime() const { return updatedTime_; }

 private:
  void onDownloadFinished(const std::string& fileName);
  platform::Task DownloadCO(std::string url, std::string filename, MediaCallback callback);
  void removeFromCacheIfNeeded(std::string_view cacheType, std::string_view updateKey,
                               const std::string& updatedTime);
  void SaveCachingInfo(std::string_view cacheType, std::string_view cacheUpdateType,
                       const std::string& fileName, const std::string& updateTime);
  void CountDelivery();

  APICaller& host_;
  MediaKeys keys_;
  std::int32_t waitingForDownloadsCount_ = 0;
  std::string path_;
  std::string cachingKey_;
  std::string updatedTime_;
  MediaCallback callback_;
  std::deque<MediaRequest> downloadQueue_;
};

}  // namespace glendrow::content
