#pragma once
// Decoded pixels of photos, kept in one process-wide least-recently-used cache with a byte budget.
//
// A sync delivers a few hundred photos; keeping every one decoded would take gigabytes, so decoded
// textures hand their pixels to this cache and decode again when an evicted entry is asked for.
// The budget bounds what the cache itself holds; a caller that keeps a returned buffer keeps it alive.
//
// A key may be marked as on its way: a decoder off the main thread is making its pixels, and a
// texture asked for them meanwhile shows nothing rather than decode them inside a frame. Marks
// are counted, so two decoders may wait for the same photo.
//
// Not thread-safe: textures are drawn on the main thread only, and so is every use of the cache.

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <unordered_map>

#include "platform/engine/Texture.h"

namespace glendrow::platform {

class PixelCache {
 public:
  static constexpr std::size_t kDefaultBudget = 96u * 1024 * 1024;

  explicit PixelCache(std::size_t budget = kDefaultBudget) : budget_(budget) {}
  PixelCache(const PixelCache&) = delete;
  PixelCache& operator=(const PixelCache&) = delete;

  // The cache decoded textures use.
  static PixelCache& Instance();

  // The pixels kept under key (a texture id), marked as the most recently used; null when absent.
  std::shared_ptr<const PixelBuffer> Find(std::uint64_t key);
  // Keeps pixels under key, evicting the least recently used entries to stay within the budget.
  // Pixels larger than the whole budget are not kept.
  void Insert(std::uint64_t key, std::shared_ptr<const PixelBuffer> pixels);
  void Erase(std::uint64_t key);
  void Clear();

  void MarkOnItsWay(std::uint64_t key) { ++onItsWay_[key]; }
  void UnmarkOnItsWay(std::uint64_t key);
  bool OnItsWay(std::uint64_t key) const { return onItsWay_.contains(key); }

  bool Contains(std::uint64_t key) const { return index_.contains(key); }
  std::size_t size() const { return index_.size(); }
  std::size_t bytes() const { return bytes_; }
  std::size_t budget() const { return budget_; }
  // A smaller budget evicts at once.
  void SetBudget(std::size_t budget);

 private:
  struct Entry {
    std::uint64_t key;
    std::shared_ptr<const PixelBuffer> pixels;
  };
  using Order = std::list<Entry>;  // most recently used first

  void Remove(Order::iterator entry);
  void EvictTo(std::size_t limit);

  std::size_t budget_;
  std::size_t bytes_ = 0;
  Order order_;
  std::unordered_map<std::uint64_t, Order::iterator> index_;
  std::unordered_map<std::uint64_t, int> onItsWay_;
};

}  // namespace glendrow::platform
