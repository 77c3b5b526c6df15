#include "content/MediaDownloadQueue.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "content/APICaller.h"
#include "content/DataCaching.h"
#include "content/StorageAddress.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Yield.h"
#include "platform/services/http/Http.h"
#include "platform/services/storage/DurableWriter.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "platform/services/storage/TempFile.h"

namespace glendrow::content {

using platform::Log;
using platform::PreferenceStore;

namespace {

constexpr std::size_t kMinimumBodyLimit = std::size_t{1} << 20;
constexpr std::int64_t kMaxWriteBytes = std::int64_t{160} << 20;
// For a file the feed gives no size for: generous for an audio guide, yet bounded.
constexpr std::size_t kUnknownSizeLimit = std::size_t{256} << 20;

// No room left for this file (a size limit counts too): every later file would fail the same
// way, so downloading them only wastes the visitor's data.
bool IsStorageFull(int errorNumber) {
  return errorNumber == ENOSPC || errorNumber == EDQUOT || errorNumber == EFBIG;
}

std::string Key(std::string_view prefix, const std::string& cachingKey) {
  return std::string(prefix) + cachingKey;
}

}  // namespace

struct MediaDownloadQueue::Slot {
  MediaRequest request;
  std::int64_t feedSize = 0;
  std::string name;  // the cache name
  // What the cache held when the slot was first looked at; a slot waiting for a place in the
  // window is not looked at again (no file of its name can be stored while it waits).
  bool lookedUp = false;
  StoredKeys keys;
  std::optional<std::int64_t> size;
  bool ready = false;
  Outcome outcome = Outcome::Empty;
  std::int64_t storedBytes = 0;
  // The old copy answered when the download fails, and the stale file the fresh copy replaces.
  std::string fallback;
  std::string replaced;
  // A download: the file it goes to, the temp file its body is written to, its transfer (until it
  // ends), then its durable write; no write once the transfer has ended means the download failed.
  std::string path;
  std::string temp;
  std::shared_ptr<platform::HttpRequest> transfer;
  bool transferEnded = false;
  std::shared_ptr<const platform::PendingWrite> write;
};

MediaDownloadQueue::~MediaDownloadQueue() {
  for (const auto& slot : slots_)
    if (slot->transfer) slot->transfer->WhenDone(nullptr);
}

std::string MediaDownloadQueue::CacheName(std::string_view url) {
  std::string name = "/";
  for (char c : url)
    if (c != '/' && c != ':') name += c;
  return name;
}

std::size_t MediaDownloadQueue::BodyLimit(std::int64_t feedSize) {
  if (feedSize <= 0) return kUnknownSizeLimit;
  return std::max(kMinimumBodyLimit, static_cast<std::size_t>(feedSize) * 4);
}

void MediaDownloadQueue::DownloadOrGetFromCache(const std::string& url, MediaCallback onDone,
                                                const std::string& cachingKey, const std::string& updatedTime,
                                                std::int64_t feedSize) {
  auto slot = std::make_shared<Slot>();
  slot->request = MediaRequest{url, cachingKey, updatedTime, std::move(onDone)};
  slot->feedSize = feedSize;
  slot->name = host_.CacheNameFor(url);
  slots_.push_back(std::move(slot));
  continueToNextInQueue();
}

bool MediaDownloadQueue::answersWaiting() const {
  return !slots_.empty() && slots_.front()->ready;
}

void MediaDownloadQueue::DeliverFirst() {
  std::shared_ptr<Slot> slot = std::move(slots_.front());
  slots_.pop_front();
  --begun_;
  Deliver(*slot);
}

bool MediaDownloadQueue::continueToNextInQueue() {
  if (pumping_)
    return waitingForDownloadsCount() == 0;  // an answer placed a request; the running pass takes it
  pumping_ = true;
  for (bool moved = true; moved;) {
    moved = false;
    while (begun_ < slots_.size() && Begin(slots_[begun_])) ++begun_;
    for (; answersWaiting() && answerBudget_.HasRoom(); moved = true) {
      const FrameBudget::Item timed(answerBudget_);
      DeliverFirst();
    }
  }
  pumping_ = false;
  // The rest of a batch is answered in the frames that follow, which must come without a wait.
  if (platform::Engine* engine = platform::Engine::Current(); engine && answersWaiting())
    engine->RequestNextFrame();
  host_.savePacer().SaveIfDue(host_.MediaQueuesIdle());
  return waitingForDownloadsCount() == 0;
}

MediaDownloadQueue::StoredKeys MediaDownloadQueue::Lookup(const std::string& cachingKey) const {
  PreferenceStore* prefs = PreferenceStore::Instance();
  if (!prefs || !prefs->HasKey(Key(keys_.cached, cachingKey))) return {};
  return {true, prefs->GetString(Key(keys_.cached, cachingKey)),
          prefs->GetString(Key(keys_.updated, cachingKey)), prefs->GetString(Key(keys_.size, cachingKey))};
}

// A file is served as it is only when its keys vouch for exactly this file, or when this run
// stored it itself: a file without keys may be one a crash left before they were saved.
bool MediaDownloadQueue::IsFresh(const Slot& slot, const StoredKeys& keys,
                                 std::optional<std::int64_t> size) const {
  if (!size || (keys.present && keys.time != slot.request.updatedTime)) return false;
  if (keys.present && keys.name == slot.name) return keys.size == std::to_string(*size);
  auto stored = storedThisRun_.find(slot.name);
  return stored != storedThisRun_.end() && stored->second == *size;
}

// What a download replaces: the stale file, removed once the fresh one is durable, and the copy
// to answer with should it fail (not one the keys show to be cut short).
void MediaDownloadQueue::PlanReplacement(Slot& slot, const StoredKeys& keys,
                                         std::optional<std::int64_t> size) {
  const bool stale = keys.present && keys.time != slot.request.updatedTime;
  const bool torn =
      size && keys.present && !stale && keys.name == slot.name && keys.size != std::to_string(*size);
  if (size && !torn)
    slot.fallback = slot.name;
  else if (keys.present && keys.name != slot.name && DataCaching::Instance().CachedFileSize(keys.name))
    slot.fallback = keys.name;
  if (stale) slot.replaced = keys.name;
}

// False when the slot has to wait: its download cannot start yet.
bool MediaDownloadQueue::Begin(const std::shared_ptr<Slot>& pending) {
  Slot& slot = *pending;
  if (slot.request.url.empty()) {
    slot.ready = true;  // nothing to fetch, nothing logged, one empty answer
    return true;
  }
  if (namesInFlight_.contains(slot.name)) return false;
  if (!slot.lookedUp) {
    slot.lookedUp = true;
    slot.keys = Lookup(slot.request.cachingKey);
    slot.size = DataCaching::Instance().CachedFileSize(slot.name);
    if (IsFresh(slot, slot.keys, slot.size)) {
      slot.outcome = Outcome::Cached;
      slot.ready = true;
      return true;
    }
  }
  if (transfers_ >= APICaller::fetchAhead()) return false;
  if (writeBytes_ > kMaxWriteBytes) {
    host_.writer().Flush();  // the window waits for the disk
    return false;
  }
  PlanReplacement(slot, slot.keys, slot.size);
  // A download that cannot be kept is not made; the old copy answers.
  std::optional<std::string> path;
  if (host_.CanKeepMedia()) path = DataCaching::Instance().PathToStore(slot.name);
  if (!path) {
    slot.outcome = Outcome::Failed;
    slot.ready = true;
    return true;
  }
  slot.path = std::move(*path);
  slot.temp = platform::TempFile::NewName(slot.path);
  ++transfers_;
  namesInFlight_.insert(slot.name);
  host_.StartCoroutine(DownloadCO(pending));
  StartTransfer(slot);
  return true;
}

// The body goes straight to the temp file its durable write renames, so no body waits in memory.
void MediaDownloadQueue::StartTransfer(Slot& slot) {
  slot.transfer = APICaller::StartDownload(StorageAddress::ForRequest(slot.request.url),
                                           BodyLimit(slot.feedSize), slot.temp);
  slot.transfer->WhenDone([this, &slot] { TransferEnded(slot); });
}

// Runs as the answer arrives, between frames too: the body is handed to the writer and the freed
// place in the window is filled at once. Answers and keys wait for the frames.
void MediaDownloadQueue::TransferEnded(Slot& slot) {
  --transfers_;
  slot.transferEnded = true;
  const std::shared_ptr<platform::HttpRequest> request = std::move(slot.transfer);
  const auto length = static_cast<std::int64_t>(request->bodySize());
  if (!request->error().empty()) {
    if (IsStorageFull(request->errorNumber()))
      host_.StopKeepingMedia(request->error());
    else
      Log::Error(request->error() + " " + slot.request.url);
  } else if (!request->lengthStated() && slot.feedSize > 0 && length != slot.feedSize) {
    // Without a stated length, a body cut short looks complete; the feed's size tells.
    Log::Error("Body of " + std::to_string(length) + " bytes where the feed states " +
               std::to_string(slot.feedSize) + ": " + slot.request.url);
    platform::Files::Delete(slot.temp);
  } else if (!host_.CanKeepMedia()) {
    // A write ahead of this one may have found the disk full while this body was coming.
    platform::Files::Delete(slot.temp);
  } else {
    slot.write = host_.writer().ReplaceWithWritten(slot.path, slot.temp, static_cast<std::uint64_t>(length));
    slot.storedBytes = length;
    ++writes_;
    writeBytes_ += length;
  }
  Refill();
  // Nothing more is coming for the batch soon: what waits is synced now.
  if (host_.MediaTransfersIdle()) host_.writer().Flush();
}

platform::Task MediaDownloadQueue::DownloadCO(std::shared_ptr<Slot> slot) {
  // A named awaiter: GCC 12 releases a lambda temporary inside a co_await expression twice.
  platform::WaitUntil settled(
      [slot] { return slot->transferEnded && (!slot->write || slot->write->isDone()); });
  co_await settled;
  if (!slot->write) co_return onDownloadFinished(*slot, Outcome::Failed);
  --writes_;
  writeBytes_ -= slot->storedBytes;
  const platform::PendingWrite& write = *slot->write;
  if (!write.succeeded()) {
    if (IsStorageFull(write.errorNumber()))
      host_.StopKeepingMedia("cannot write " + slot->path + ": " + std::strerror(write.errorNumber()));
    else
      Log::Error("Cannot write cache file " + slot->path + ": " + write.error());
    co_return onDownloadFinished(*slot, Outcome::Failed);
  }
  onDownloadFinished(*slot, Outcome::Stored, slot->storedBytes);
}

// Starts what may start without answering anyone: answers are given in the frames.
void MediaDownloadQueue::Refill() {
  if (pumping_) return;  // the running pass takes the freed place
  pumping_ = true;
  while (begun_ < slots_.size() && Begin(slots_[begun_])) ++begun_;
  pumping_ = false;
}

void MediaDownloadQueue::onDownloadFinished(Slot& slot, Outcome outcome, std::int64_t bytes) {
  namesInFlight_.erase(slot.name);
  if (outcome == Outcome::Stored) storedThisRun_[slot.name] = bytes;
  slot.outcome = outcome;
  slot.storedBytes = bytes;
  slot.ready = true;
  continueToNextInQueue();
}

void MediaDownloadQueue::Deliver(Slot& slot) {
  DataCaching& cache = DataCaching::Instance();
  std::string answer;
  switch (slot.outcome) {
    case Outcome::Empty:
      break;
    case Outcome::Cached:
      answer = cache.GetCachedFilePath(slot.name);
      break;
    case Outcome::Stored:
      SaveCachingInfo(slot);
      answer = cache.GetCachedFilePath(slot.name);
      break;
    case Outcome::Failed:
      // The visitor keeps the picture they had; the keys still say it is stale.
      if (!slot.fallback.empty() && cache.CachedFileSize(slot.fallback))
        answer = cache.GetCachedFilePath(slot.fallback);
      break;
  }
  if (!answer.empty()) CountDelivery(slot.feedSize);
  if (slot.request.callback) slot.request.callback(answer);
}

// The keys of a durable file. A stale file under another name goes only after the keys naming
// its successor are saved, so a crash never leaves keys pointing at a deleted file. The keys are
// looked at again here: a request of the same key in this download (a duplicate record with
// another update time) may have stored its file since this one began, and would leave it orphaned.
void MediaDownloadQueue::SaveCachingInfo(const Slot& slot) {
  PreferenceStore* prefs = PreferenceStore::Instance();
  const StoredKeys now = Lookup(slot.request.cachingKey);
  const bool staleNow = now.present && now.time != slot.request.updatedTime && now.name != slot.replaced;
  for (const std::string& stale : {slot.replaced, staleNow ? now.name : std::string()}) {
    if (stale.empty()) continue;
    Log::Information("Removing from cache " + DataCaching::Instance().GetCachedFilePath(stale));
    if (stale != slot.name) host_.savePacer().RemoveAfterSave(stale);
  }
  if (!prefs) return;
  const std::string& key = slot.request.cachingKey;
  prefs->SetString(Key(keys_.cached, key), slot.name);
  prefs->SetString(Key(keys_.updated, key), slot.request.updatedTime);
  prefs->SetString(Key(keys_.size, key), std::to_string(slot.storedBytes));
  prefs->SetString(std::string(APICaller::cachedFromKey) + slot.name, slot.request.url);
  host_.savePacer().Changed();
  host_.savePacer().Stored(slot.storedBytes);
}

void MediaDownloadQueue::CountDelivery(std::int64_t feedSize) {
  APICaller* client = APICaller::Instance();
  if (!client) client = &host_;
  ++client->downloadedImagesCount;
  client->downloadedBytes += feedSize > 0 ? feedSize : 0;
  Log::Information(" Downloaded images count " + std::to_string(client->downloadedImagesCount));
}

}  // namespace glendrow::content
