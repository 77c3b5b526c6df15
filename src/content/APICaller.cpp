#include "content/APICaller.h"

#include "content/DataCaching.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Yield.h"
#include "platform/services/http/Http.h"
#include "platform/services/images/LatestJobWorker.h"
#include "platform/services/storage/PreferenceStore.h"

namespace glendrow::content {

using platform::Log;

namespace {

std::shared_ptr<platform::HttpRequest> NoClient(const std::string& url) {
  auto failed = std::make_shared<platform::HttpRequest>(url);
  failed->Complete(0, "No HTTP client", {});
  return failed;
}

}  // namespace

std::shared_ptr<platform::HttpRequest> APICaller::StartGet(const std::string& url, std::size_t maxBytes) {
  if (platform::Http* http = platform::Http::Instance()) return http->Get(url, maxBytes);
  return NoClient(url);
}

std::shared_ptr<platform::HttpRequest> APICaller::StartDownload(const std::string& url, std::size_t maxBytes,
                                                                const std::string& file) {
  if (platform::Http* http = platform::Http::Instance()) return http->GetToFile(url, maxBytes, file);
  return NoClient(url);
}

void APICaller::Awake() {
  if (instance_) {
    platform::Destroy(&gameObject());
    return;
  }
  instance_ = this;
  platform::DontDestroyOnLoad(&gameObject());
  writer_ = std::make_unique<platform::DurableWriter>();
  imageDownloader_ = std::make_unique<ImageDownloader>(*this);
  audioDownloader_ = std::make_unique<AudioDownloader>(*this);
}

void APICaller::Update() {
  // Answers a batch left for later frames, before this frame's own.
  for (MediaDownloadQueue* queue : {static_cast<MediaDownloadQueue*>(imageDownloader_.get()),
                                    static_cast<MediaDownloadQueue*>(audioDownloader_.get())})
    if (queue && queue->answersWaiting()) queue->continueToNextInQueue();
  savePacer_.Update();
}

// The run ends: what is left to write is written and waited for, so the next start finds it.
void APICaller::OnDestroy() {
  if (instance_ != this) return;
  std::vector<std::shared_ptr<const platform::PendingWrite>> writes;
  for (auto& [id, unwritten] : unwrittenCaches_)
    if (auto write =
            DataCaching::Instance().AddToCache(unwritten.fileName, std::move(unwritten.text), *writer_))
      writes.push_back(std::move(write));
  unwrittenCaches_.clear();
  for (const auto& write : writes) writer_->Settle(*write);
  savePacer_.Finish();
  instance_ = nullptr;
}

void APICaller::Get(const std::string& endpoint, ResultCallback resultCallback,
                    const std::string& cachingFileName, BodyCheck isFeed) {
  StartCoroutine(GetCO(apiUrl() + endpoint, std::move(resultCallback), cachingFileName, std::move(isFeed)));
}

// The answer is taken as it arrives, between frames too, so the media a feed lists are asked for
// at once rather than at the next frame. One that is there at once (no client) still comes later.
platform::Task APICaller::GetCO(std::string urlPath, ResultCallback resultCallback,
                                std::string cachingFileName, BodyCheck isFeed) {
  auto request = StartGet(urlPath);
  auto answered = std::make_shared<bool>(false);
  // Held weakly: the request keeps this callback, and this task keeps the request until it is answered.
  auto answer = [this, weak = std::weak_ptr(request), answered, urlPath, resultCallback, cachingFileName,
                 isFeed] {
    *answered = true;
    if (auto request = weak.lock()) Answer(request, urlPath, resultCallback, cachingFileName, isFeed);
  };
  if (request->isDone()) {
    co_await platform::NextFrame{};
    co_return answer();
  }
  request->WhenDone(answer);
  // A named awaiter: GCC 12 releases a lambda temporary inside a co_await expression twice.
  platform::WaitUntil done([answered] { return *answered; });
  co_await done;
}

void APICaller::Answer(const std::shared_ptr<platform::HttpRequest>& request, const std::string& urlPath,
                       const ResultCallback& resultCallback, const std::string& cachingFileName,
                       const BodyCheck& isFeed) {
  if (!request->error().empty()) {
    Log::Error(request->error() + " " + request->text() + " on url: " + urlPath);
    return AnswerFromCache(request->text(), resultCallback, cachingFileName);
  }
  if (isFeed) {
    StartCoroutine(CheckedAnswer(request, urlPath, resultCallback, cachingFileName, isFeed));
    return;
  }
  std::string body = request->text();
  resultCallback(body, false);
  StartCoroutine(cacheNextFrame(std::move(body), cachingFileName));
}

// Telling a feed takes a parse of the whole body, megabytes for the routes, so it is done on a
// worker (the body taken there too) while the frames go on; the answer follows in a frame. On a
// stepped clock the next frame waits for it, as the loop waits for transfers: frames that spin
// meanwhile would run the script's clock (and the start screen's time-out) ahead by however slow
// the worker is.
platform::Task APICaller::CheckedAnswer(std::shared_ptr<platform::HttpRequest> request, std::string urlPath,
                                        ResultCallback resultCallback, std::string cachingFileName,
                                        BodyCheck isFeed) {
  struct Checked {
    std::string body;
    bool isFeed = false;
  };
  auto checked = std::make_shared<Checked>();
  auto checker = std::make_shared<platform::LatestJobWorker>();
  checker->Submit([request, isFeed, checked] {
    checked->body = request->text();
    checked->isFeed = isFeed(checked->body);
  });
  if (platform::Time::clockStepped())
    platform::Engine::Get().WaitBeforeNextFrame([checker] { checker->WaitIdle(); });
  platform::WaitUntil done([checker] { return checker->idle(); });
  co_await done;
  if (!checked->isFeed) {
    Log::Warning("The answer from " + urlPath + " is not the feed; the cached copy is kept");
    co_return AnswerFromCache(checked->body, resultCallback, cachingFileName);
  }
  resultCallback(checked->body, false);
  StartCoroutine(cacheNextFrame(std::move(checked->body), cachingFileName));
}

void APICaller::AnswerFromCache(const std::string& failedBody, const ResultCallback& resultCallback,
                                const std::string& cachingFileName) {
  std::string cached = DataCaching::Instance().GetDataFromCache(cachingFileName);
  if (cached.empty())
    resultCallback(failedBody, true);
  else
    resultCallback(cached, false);
}

// The text waits in unwrittenCaches_, so that a run ending within the tenth of a second still
// keeps the feeds it fetched for an offline start (OnDestroy writes what is left). The write
// itself, a body of megabytes and its sync, runs on the writer's thread.
platform::Task APICaller::cacheNextFrame(std::string text, std::string fileName) {
  const std::uint64_t id = nextCacheId_++;
  unwrittenCaches_.emplace(id, UnwrittenCache{std::move(fileName), std::move(text)});
  co_await platform::WaitForSeconds(0.1);
  auto unwritten = unwrittenCaches_.extract(id);
  if (!unwritten) co_return;
  auto write = DataCaching::Instance().AddToCache(unwritten.mapped().fileName,
                                                  std::move(unwritten.mapped().text), *writer_);
  if (!write) co_return;
  // A named awaiter: GCC 12 releases a lambda temporary inside a co_await expression twice.
  platform::WaitUntil written([write] { return write->isDone(); });
  co_await written;
  if (!write->succeeded()) Log::Error("Cannot write cache file: " + write->error());
}

namespace {

bool StoredByAnother(const std::string& name, const std::string& url) {
  const platform::PreferenceStore* prefs = platform::PreferenceStore::Instance();
  const std::string key = std::string(APICaller::cachedFromKey) + name;
  return prefs && prefs->HasKey(key) && prefs->GetString(key) != url;
}

}  // namespace

std::string APICaller::CacheNameFor(const std::string& url) {
  const std::string name = MediaDownloadQueue::CacheName(url);
  for (int other = 0;; ++other) {
    const std::string candidate = other == 0 ? name : "/~" + std::to_string(other) + "~" + name.substr(1);
    const auto owner = cacheNameOwners_.find(candidate);
    const bool ours =
        owner == cacheNameOwners_.end() ? !StoredByAnother(candidate, url) : owner->second == url;
    if (!ours) continue;
    cacheNameOwners_.try_emplace(candidate, url);
    if (other > 0)
      Log::Information("Cache name " + name + " is taken by another file; " + url + " is kept as " +
                       candidate);
    return candidate;
  }
}

// The folder is looked at once a frame, not for every file a frame starts: a folder that goes
// between two looks fails the writes of that frame, which are answered as failed downloads.
bool APICaller::CanKeepMedia() {
  if (!storageProblem_.empty()) return false;
  if (storageCheckedInFrame_ == platform::Time::frameCount()) return true;
  const std::string problem = DataCaching::Instance().StorageProblem();
  if (problem.empty()) {
    storageCheckedInFrame_ = platform::Time::frameCount();
    return true;
  }
  StopKeepingMedia(problem);
  return false;
}

void APICaller::StopKeepingMedia(const std::string& reason) {
  if (!storageProblem_.empty()) return;
  storageProblem_ = reason;
  Log::Error("Media files cannot be kept (" + storageProblem_ + "); no more are downloaded");
}

bool APICaller::MediaQueuesIdle() const {
  return (!imageDownloader_ || imageDownloader_->waitingRequests() == 0) &&
         (!audioDownloader_ || audioDownloader_->waitingRequests() == 0);
}

bool APICaller::MediaAnswersWaiting() const {
  return (imageDownloader_ && imageDownloader_->answersWaiting()) ||
         (audioDownloader_ && audioDownloader_->answersWaiting());
}

bool APICaller::MediaTransfersIdle() const {
  return (!imageDownloader_ || imageDownloader_->transfersInFlight() == 0) &&
         (!audioDownloader_ || audioDownloader_->transfersInFlight() == 0);
}

void APICaller::RequestImage(const std::string& imageUrl, MediaCallback onDone, const std::string& cachingKey,
                             const std::string& imageUpdatedTime, std::int64_t feedSize) {
  imageDownloader_->DownloadOrGetFromCache(imageUrl, std::move(onDone), cachingKey, imageUpdatedTime,
                                           feedSize);
}

void APICaller::RequestAudio(const std::string& audioUrl, MediaCallback onDone, const std::string& cachingKey,
                             const std::string& audioUpdatedTime, std::int64_t feedSize) {
  audioDownloader_->DownloadOrGetFromCache(audioUrl, std::move(onDone), cachingKey, audioUpdatedTime,
                                           feedSize);
}

}  // namespace glendrow::content
