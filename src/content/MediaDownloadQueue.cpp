#include "content/MediaDownloadQueue.h"

#include <utility>

#include "content/APICaller.h"
#include "content/AudioInfoStruct.h"
#include "content/DataCaching.h"
#include "content/ImageInfoStruct.h"
#include "platform/engine/Log.h"
#include "platform/engine/Yield.h"
#include "platform/services/PreferenceStore.h"

namespace glendrow::content {

using platform::Log;
using platform::PreferenceStore;

template <class Info, std::string Info::*urlField, std::string Info::*updatedField>
std::string MediaDownloadQueue<Info, urlField, updatedField>::CacheName(std::string_view url) {
  std::string name = "/";
  for (char c : url)
    if (c != '/' && c != ':') name += c;
  return name;
}

template <class Info, std::string Info::*urlField, std::string Info::*updatedField>
void MediaDownloadQueue<Info, urlField, updatedField>::DownloadOrGetFromCache(
    const std::string& url, MediaCallback onDone, const std::string& cachingKey,
    const std::string& updatedTime) {
  if (waitingForDownloadsCount_ != 0) {
    Info waiting;
    waiting.*urlField = url;
    waiting.cachingKey = cachingKey;
    waiting.*updatedField = updatedTime;
    waiting.callback = std::move(onDone);
    downloadQueue_.push_back(std::move(waiting));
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

template <class Info, std::string Info::*urlField, std::string Info::*updatedField>
bool MediaDownloadQueue<Info, urlField, updatedField>::continueToNextInQueue() {
  if (waitingForDownloadsCount_ != 0) return false;
  // The answer may place a new request at once, which replaces the current one's state.
  MediaCallback answer = std::exchange(callback_, nullptr);
  const std::string answerPath = path_;
  if (answer) answer(answerPath);
  if (downloadQueue_.empty()) return true;
  Info next = std::move(downloadQueue_.front());
  downloadQueue_.pop_front();
  DownloadOrGetFromCache(next.*urlField, std::move(next.callback), next.cachingKey, next.*updatedField);
  return true;
}

template <class Info, std::string Info::*urlField, std::string Info::*updatedField>
void MediaDownloadQueue<Info, urlField, updatedField>::onDownloadFinished(const std::string& fileName) {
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

template <class Info, std::string Info::*urlField, std::string Info::*updatedField>
platform::Task MediaDownloadQueue<Info, urlField, updatedField>::DownloadCO(std::string url,
                                                                            std::string filename,
                                                                            MediaCallback callback) {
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

template <class Info, std::string Info::*urlField, std::string Info::*updatedField>
void MediaDownloadQueue<Info, urlField, updatedField>::removeFromCacheIfNeeded(
    std::string_view cacheType, std::string_view updateKey, const std::string& updatedTime) {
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

template <class Info, std::string Info::*urlField, std::string Info::*updatedField>
void MediaDownloadQueue<Info, urlField, updatedField>::SaveCachingInfo(std::string_view cacheType,
                                                                       std::string_view cacheUpdateType,
                                                                       const std::string& fileName,
                                                                       const std::string& updateTime) {
  PreferenceStore* prefs = PreferenceStore::Instance();
  if (!prefs) return;
  prefs->SetString(std::string(cacheType) + cachingKey_, fileName);
  prefs->SetString(std::string(cacheUpdateType) + cachingKey_, updateTime);
  prefs->Save();
}

template <class Info, std::string Info::*urlField, std::string Info::*updatedField>
void MediaDownloadQueue<Info, urlField, updatedField>::CountDelivery() {
  APICaller* client = APICaller::Instance();
  if (!client) client = &host_;
  ++client->downloadedImagesCount;
  Log::Information(" Downloaded images count " + std::to_string(client->downloadedImagesCount));
}

template class MediaDownloadQueue<ImageInfoStruct, &ImageInfoStruct::imagePath,
                                  &ImageInfoStruct::imageUpdatedTime>;
template class MediaDownloadQueue<AudioInfoStruct, &AudioInfoStruct::audioPath,
                                  &AudioInfoStruct::audioUpdatedTime>;

}  // namespace glendrow::content
