#include "content/MediaDownloadQueue.h"

#include <utility>

#include "content/APICaller.h"
#include "content/DataCaching.h"
#include "platform/engine/Log.h"
#include "platform/engine/Yield.h"
#include "platform/services/PreferenceStore.h"

namespace glendrow::content {

using platform::Log;
using platform::PreferenceStore;

std::string MediaDownloadQueue::CacheName(std::string_view url) {
  std::string name = "/";
  for (char c : url)
    if (c != '/' && c != ':') name += c;
  return name;
}

void MediaDownloadQueue::DownloadOrGetFromCache(const std::string& url, MediaCallback onDone,
                                                const std::string& cachingKey,
                                                const std::string& updatedTime) {
  if (waitingForDownloadsCount_ != 0) {
    downloadQueue_.push_back({url, cachingKey, updatedTime, std::move(onDone)});
    return;
  }
  waitingForDownloadsCount_ = 0;
  cachingKey_ = cachingKey;
  updatedTime_ = updatedTime;
  callback_ = std::move(onDone);
  const std::string name = CacheName(url);
  removeFromCacheIfNeeded(keys_.cached, keys_.updated, updatedTime_);
  DataCaching& cache = DataCaching::Instance();
  if (cache.DoesDataExists(name)) {
    CountDelivery();
    path_ = cache.GetCachedFilePath(name);
  } else {
    host_.StartCoroutine(
        DownloadCO(url, name, [this](const std::string& file) { onDownloadFinished(file); }));
    // Raised only now: a download that answers within its first step (an empty URL) has already
    // lowered the count to -1, and this brings it back to 0 so the answer below goes out once.
    ++waitingForDownloadsCount_;
  }
  continueToNextInQueue();
}

bool MediaDownloadQueue::continueToNextInQueue() {
  if (waitingForDownloadsCount_ != 0) return false;
  // The answer may place a new request at once, which replaces the current one's state.
  MediaCallback answer = std::exchange(callback_, nullptr);
  const std::string answerPath = path_;
  if (answer) answer(answerPath);
  if (downloadQueue_.empty()) return true;
  MediaRequest next = std::move(downloadQueue_.front());
  downloadQueue_.pop_front();
  DownloadOrGetFromCache(next.url, std::move(next.callback), next.cachingKey, next.updatedTime);
  return true;
}

void MediaDownloadQueue::onDownloadFinished(const std::string& fileName) {
  --waitingForDownloadsCount_;
  if (fileName.empty()) {
    path_.clear();
  } else {
    path_ = DataCaching::Instance().GetCachedFilePath(fileName);
    SaveCachingInfo(keys_.cached, keys_.updated, fileName, updatedTime_);
    CountDelivery();
  }
  continueToNextInQueue();
}

platform::Task MediaDownloadQueue::DownloadCO(std::string url, std::string filename, MediaCallback callback) {
  if (url.empty()) {
    callback({});
    co_return;
  }
  auto request = APICaller::StartGet(url);
  // A named awaiter: GCC 12 releases a lambda temporary inside a co_await expression twice.
  platform::WaitUntil done([request] { return request->isDone(); });
  co_await done;
  if (!request->error().empty()) {
    Log::Error(request->error() + " " + request->text());
    callback({});
  } else if (DataCaching::Instance().AddToCache(filename, request->bytes())) {
    callback(filename);
  } else {
    callback({});  // bytes that cannot be stored count as a failed download
  }
}

void MediaDownloadQueue::removeFromCacheIfNeeded(std::string_view cacheType, std::string_view updateKey,
                                                 const std::string& updatedTime) {
  PreferenceStore* prefs = PreferenceStore::Instance();
  const std::string cachedKey = std::string(cacheType) + cachingKey_;
  if (!prefs || !prefs->HasKey(cachedKey)) return;
  const std::string file = prefs->GetString(cachedKey);
  const std::string time = prefs->GetString(std::string(updateKey) + cachingKey_);
  if (time == updatedTime) return;
  DataCaching& cache = DataCaching::Instance();
  Log::Information("Removing from cache " + cache.GetCachedFilePath(file));
  cache.RemoveFromCache(file);
}

void MediaDownloadQueue::SaveCachingInfo(std::string_view cacheType, std::string_view cacheUpdateType,
                                         const std::string& fileName, const std::string& updateTime) {
  PreferenceStore* prefs = PreferenceStore::Instance();
  if (!prefs) return;
  prefs->SetString(std::string(cacheType) + cachingKey_, fileName);
  prefs->SetString(std::string(cacheUpdateType) + cachingKey_, updateTime);
  prefs->Save();
}

void MediaDownloadQueue::CountDelivery() {
  APICaller* client = APICaller::Instance();
  if (!client) client = &host_;
  ++client->downloadedImagesCount;
  Log::Information(" Downloaded images count " + std::to_string(client->downloadedImagesCount));
}

}  // namespace glendrow::content
