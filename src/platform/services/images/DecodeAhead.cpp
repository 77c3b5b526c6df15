#include "platform/services/images/DecodeAhead.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "platform/services/images/ImageCodec.h"
#include "platform/services/images/PixelCache.h"

namespace glendrow::platform {

void DecodeAhead::Want(const std::vector<std::shared_ptr<Texture>>& textures) {
  struct Item {
    std::weak_ptr<Texture> texture;
    std::uint64_t id;
    std::function<std::optional<PixelBuffer>()> decode;
  };
  std::vector<Item> items;
  for (const auto& texture : textures) {
    if (!texture || PixelCache::Instance().Contains(texture->id())) continue;
    if (std::any_of(items.begin(), items.end(), [&](const Item& item) { return item.id == texture->id(); }))
      continue;
    if (auto decode = ImageCodec::PixelsJob(*texture))
      items.push_back({texture, texture->id(), std::move(decode)});
  }
  const std::uint64_t wish = ++wish_;
  if (items.empty()) return;
  worker_.Submit([this, wish, items = std::move(items), width = ImageCodec::displayWidth(),
                  height = ImageCodec::displayHeight()] {
    for (const Item& item : items) {
      if (wish_ != wish) return;  // a newer wish: its photos come first
      std::optional<PixelBuffer> pixels = item.decode();
      if (!pixels) continue;  // the draw decodes it and says why it failed
      std::lock_guard lock(decodedMutex_);
      decoded_.push_back(
          {item.texture, item.id, width, height, std::make_shared<const PixelBuffer>(std::move(*pixels))});
    }
  });
}

void DecodeAhead::Collect() {
  std::vector<Decoded> decoded;
  {
    std::lock_guard lock(decodedMutex_);
    decoded.swap(decoded_);
  }
  PixelCache& cache = PixelCache::Instance();
  for (Decoded& item : decoded) {
    const bool current =
        item.maxWidth == ImageCodec::displayWidth() && item.maxHeight == ImageCodec::displayHeight();
    if (current && !item.texture.expired() && !cache.Contains(item.id))
      cache.Insert(item.id, std::move(item.pixels));
  }
}

}  // namespace glendrow::platform
