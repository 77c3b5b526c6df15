/*
 * Keeps a use-ordered list, an index of iterators into it and a byte total in step; replacement,
 * erasure and eviction all go through Remove.
 */
#include "platform/services/images/PixelCache.h"

namespace glendrow::platform {

PixelCache& PixelCache::Instance() {
  // Never destroyed: textures held by other static objects may still erase their entries at exit.
  static PixelCache* cache = new PixelCache();
  return *cache;
}

std::shared_ptr<const PixelBuffer> PixelCache::Find(std::uint64_t key) {
  auto found = index_.find(key);
  if (found == index_.end()) return nullptr;
  // Splicing relinks the node without copying it, so the iterator held in index_ stays valid.
  order_.splice(order_.begin(), order_, found->second);
  return found->second->pixels;
}

void PixelCache::Insert(std::uint64_t key, std::shared_ptr<const PixelBuffer> pixels) {
  // A null or oversized replacement still drops the old entry.
  Erase(key);
  if (!pixels || pixels->bytes() > budget_) return;
  // A budget of 100 and a 30-byte picture evict down to 70; the check above keeps this subtraction
  // from wrapping.
  EvictTo(budget_ - pixels->bytes());
  bytes_ += pixels->bytes();
  order_.push_front(Entry{key, std::move(pixels)});
  index_[key] = order_.begin();
}

void PixelCache::Erase(std::uint64_t key) {
  auto found = index_.find(key);
  if (found != index_.end()) Remove(found->second);
}

void PixelCache::UnmarkOnItsWay(std::uint64_t key) {
  auto found = onItsWay_.find(key);
  // OnItsWay tests for presence, so a count that reaches zero must go.
  if (found != onItsWay_.end() && --found->second == 0) onItsWay_.erase(found);
}

void PixelCache::Clear() {
  order_.clear();
  index_.clear();
  bytes_ = 0;
}

void PixelCache::SetBudget(std::size_t budget) {
  budget_ = budget;
  EvictTo(budget_);
}

void PixelCache::Remove(Order::iterator entry) {
  bytes_ -= entry->pixels->bytes();
  index_.erase(entry->key);
  order_.erase(entry);
}

void PixelCache::EvictTo(std::size_t limit) {
  while (bytes_ > limit && !order_.empty()) Remove(std::prev(order_.end()));
}

}  // namespace glendrow::platform
