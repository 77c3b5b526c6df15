#pragma once
// The mechanism shared by the image and audio queues. Every request gets exactly one answer, the
// local path of its file or empty text, and the answers of one queue come in request order, one
// by one. Behind that order up to fetchAhead files are fetched at once, and a finished transfer's
// place is filled as its answer arrives (between frames too), not at the next frame. Each body is
// written to its temp file as it comes and made durable on the client's writer thread with the
// other finished files; only a file that is complete under its final name is answered and gets its
// keys, in the frames. A cached file is served without a download when its
// keys match the request: same cache name, same update time and the size it was stored with
// (one stat). Anything else is fetched again, and the old copy stays until the fresh one is
// durable: a failed refresh answers with the old copy, counted like any delivered file. Each
// delivered file raises the client's downloadedImagesCount. Answers take at most a small share
// of a frame (kAnswerShare); a batch of files made durable together is answered over the frames
// that follow, each answer with its keys.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "content/FrameBudget.h"
#include "content/MediaRequest.h"
#include "platform/engine/Task.h"

namespace glendrow::content {

class APICaller;

// Preference key prefixes: the file's cache name, the update time it was fetched for and its
// size in bytes.
struct MediaKeys {
  std::string_view cached;
  std::string_view updated;
  std::string_view size;
};

class MediaDownloadQueue {
 public:
  MediaDownloadQueue(APICaller& host, MediaKeys keys) : host_(host), keys_(keys) {}
  ~MediaDownloadQueue();
  MediaDownloadQueue(const MediaDownloadQueue&) = delete;
  MediaDownloadQueue& operator=(const MediaDownloadQueue&) = delete;

  // feedSize is the file's size as the feed states it (0 when unknown); a body that ends without
  // a stated length must match it, and a body far larger is cut off.
  void DownloadOrGetFromCache(const std::string& url, MediaCallback onDone, const std::string& cachingKey,
                              const std::string& updatedTime, std::int64_t feedSize = 0);
  // Starts what may start and answers the requests whose files are ready, oldest first, as many
  // as this frame's share of time for answers allows; false while a download is still in flight.
  bool continueToNextInQueue();
  // The oldest request's file is ready but its answer waits for a frame with time for it.
  bool answersWaiting() const;

  // Downloads in flight, their durable writes included.
  std::int32_t waitingForDownloadsCount() const { return transfers_ + writes_; }
  std::size_t waitingRequests() const { return slots_.size(); }
  std::int32_t transfersInFlight() const { return transfers_; }

  // "/" and the URL without its "/" and ":" characters.
  static std::string CacheName(std::string_view url);
  // The largest body taken for a file the feed states feedSize bytes for.
  static std::size_t BodyLimit(std::int64_t feedSize);
  // Seconds of a frame spent on a queue's answers before the rest waits for the next frame.
  static constexpr double kAnswerShare = 0.002;
  // The share on a script's stepped clock: about as many answers as kAnswerShare holds.
  static constexpr std::size_t kAnswersPerSteppedFrame = 64;

 private:
  struct Slot;
  enum class Outcome { Empty, Cached, Stored, Failed };

  // The keys stored for a caching key; present false when there are none.
  struct StoredKeys {
    bool present = false;
    std::string name, time, size;
  };

  bool Begin(const std::shared_ptr<Slot>& slot);
  StoredKeys Lookup(const std::string& cachingKey) const;
  bool IsFresh(const Slot& slot, const StoredKeys& keys, std::optional<std::int64_t> size) const;
  static void PlanReplacement(Slot& slot, const StoredKeys& keys, std::optional<std::int64_t> size);
  void StartTransfer(Slot& slot);
  void TransferEnded(Slot& slot);
  void Refill();
  platform::Task DownloadCO(std::shared_ptr<Slot> slot);
  void onDownloadFinished(Slot& slot, Outcome outcome, std::int64_t bytes = 0);
  void DeliverFirst();
  void Deliver(Slot& slot);
  void SaveCachingInfo(const Slot& slot);
  void CountDelivery(std::int64_t feedSize);

  APICaller& host_;
  MediaKeys keys_;
  // Transfers count against fetchAhead; bodies waiting for their sync do not, so the writer can
  // sync many at once, but their bytes are bounded.
  std::int32_t transfers_ = 0;
  std::int32_t writes_ = 0;
  std::int64_t writeBytes_ = 0;
  // Unanswered requests in request order; the first begun_ have been looked up or started.
  std::deque<std::shared_ptr<Slot>> slots_;
  std::size_t begun_ = 0;
  // Cache names being fetched: a second request for one waits, then finds the fresh file.
  std::unordered_set<std::string> namesInFlight_;
  // Cache names made durable this run, with their sizes; they vouch for requests of other keys.
  std::unordered_map<std::string, std::int64_t> storedThisRun_;
  bool pumping_ = false;
  FrameBudget answerBudget_{kAnswerShare, kAnswersPerSteppedFrame};
};

}  // namespace glendrow::content
