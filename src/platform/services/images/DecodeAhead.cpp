/*
 * Passes photos through three stages under one mutex: Want fills queue_, DecodeNext on the worker
 * takes one item and appends to decoded_, and Collect moves the results into PixelCache. Want and
 * Collect belong on the main thread, which alone touches marked_; the ids there are this object's
 * marks in the cache and must be taken back when a photo lands, drops out of the wish or the
 * object goes.
 */
#include "platform/services/images/DecodeAhead.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/images/PixelCache.h"

namespace glendrow::platform {

DecodeAhead::~DecodeAhead() {
  {
    std::lock_guard lock(mutex_);
    // The chain of jobs ends here: one that runs after this finds the queue empty.
    queue_.clear();
  }
  for (std::uint64_t id : marked_) PixelCache::Instance().UnmarkOnItsWay(id);
}

void DecodeAhead::Want(const std::vector<std::shared_ptr<Texture>>& textures) {
  Collect();  // what has landed is not decoded again
  PixelCache& cache = PixelCache::Instance();
  std::vector<std::uint64_t> marked;
  std::deque<Item> items;
  bool queued = false;
  {
    std::lock_guard lock(mutex_);
    for (const auto& texture : textures) {
      if (!texture || cache.Contains(texture->id())) continue;
      if (std::find(marked.begin(), marked.end(), texture->id()) != marked.end()) continue;
      auto decode = ImageCodec::PixelsJob(*texture);
      if (!decode) continue;
      marked.push_back(texture->id());
      // The photo in work lands on its own; it is not queued twice.
      if (texture->id() != inFlight_) items.push_back({texture, texture->id(), std::move(decode)});
    }
    queued = !items.empty();
    queue_ = std::move(items);
    maxWidth_ = ImageCodec::displayWidth(), maxHeight_ = ImageCodec::displayHeight();
  }
  for (std::uint64_t id : marked) cache.MarkOnItsWay(id);
  for (std::uint64_t id : marked_) cache.UnmarkOnItsWay(id);
  marked_ = std::move(marked);
  if (queued) worker_.Submit([this] { DecodeNext(); });
  if (!Time::clockStepped()) return;
  worker_.WaitIdle();
  Collect();
}

void DecodeAhead::DecodeNext() {
  Item item;
  int maxWidth = 0, maxHeight = 0;
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    item = std::move(queue_.front());
    queue_.pop_front();
    inFlight_ = item.id;
    maxWidth = maxWidth_, maxHeight = maxHeight_;
  }
  // Decoded without the lock, so Want and Collect can go on meanwhile.
  std::optional<PixelBuffer> pixels = item.decode();
  bool more = false;
  {
    std::lock_guard lock(mutex_);
    inFlight_ = 0;
    // A failure is handed over too, as null, so that Collect takes its mark back.
    decoded_.push_back({item.texture, item.id, maxWidth, maxHeight,
                        pixels ? std::make_shared<const PixelBuffer>(std::move(*pixels)) : nullptr});
    more = !queue_.empty();
  }
  if (more) worker_.Submit([this] { DecodeNext(); });
}

void DecodeAhead::Collect() {
  std::vector<Decoded> decoded;
  {
    std::lock_guard lock(mutex_);
    decoded.swap(decoded_);
  }
  PixelCache& cache = PixelCache::Instance();
  for (Decoded& item : decoded) {
    // Unmarked whatever becomes of the pixels: a mark left behind would keep the texture drawing
    // nothing.
    Unmark(item.id);
    // Pixels made at 1280 by 720 are dropped once the limit is 1920 by 1080; the texture can then
    // be decoded afresh.
    const bool current =
        item.maxWidth == ImageCodec::displayWidth() && item.maxHeight == ImageCodec::displayHeight();
    if (item.pixels && current && !item.texture.expired() && !cache.Contains(item.id))
      cache.Insert(item.id, std::move(item.pixels));
  }
}

void DecodeAhead::Unmark(std::uint64_t id) {
  const auto found = std::find(marked_.begin(), marked_.end(), id);
  if (found == marked_.end()) return;  // dropped from the wish before it landed
  marked_.erase(found);
  PixelCache::Instance().UnmarkOnItsWay(id);
}

}  // namespace glendrow::platform
