#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>

namespace glendrow::platform {

TextureCache::~TextureCache() {
  for (auto& [id, entry] : entries_) SDL_DestroyTexture(entry.cached.texture);
}

const CachedTexture* TextureCache::Get(const std::shared_ptr<Texture>& texture, std::uint64_t frame) {
  auto [it, added] = entries_.try_emplace(texture->id());
  Entry& entry = it->second;
  if (added || entry.version != texture->version()) {
    auto pixels = texture->Pixels();
    if (!pixels || !Upload(*pixels, entry.cached)) {
      SDL_DestroyTexture(entry.cached.texture);
      entries_.erase(it);
      return nullptr;
    }
    entry.owner = texture;
    entry.version = texture->version();
  }
  entry.lastUsed = frame;
  return &entry.cached;
}

bool TextureCache::Upload(const PixelBuffer& pixels, CachedTexture& cached) {
  const int w = pixels.width, h = pixels.height;
  if (w <= 0 || h <= 0 || pixels.rgba.size() < static_cast<std::size_t>(w) * h * 4) return false;
  if (cached.texture && (cached.width != w || cached.height != h)) {
    SDL_DestroyTexture(cached.texture);
    cached.texture = nullptr;
  }
  // ARGB8888 is what every SDL renderer takes natively, and what the software blitters are fast at.
  if (!cached.texture) {
    cached.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!cached.texture) return false;
    SDL_SetTextureScaleMode(cached.texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
  scratch_.resize(bytes);
  SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                    scratch_.data(), w * 4);
  SDL_UpdateTexture(cached.texture, nullptr, scratch_.data(), w * 4);
  cached.width = w, cached.height = h;
  cached.opaque = true;
  for (std::size_t i = 3; i < bytes && cached.opaque; i += 4) cached.opaque = pixels.rgba[i] == 255;
  ++uploads_;
  return true;
}

void TextureCache::EndFrame(std::uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.owner.expired() || frame - it->second.lastUsed > kIdleFrames) {
      SDL_DestroyTexture(it->second.cached.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  while (entries_.size() > kMaxEntries) DropLeastRecent();
}

void TextureCache::DropLeastRecent() {
  auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
    return a.second.lastUsed < b.second.lastUsed;
  });
  SDL_DestroyTexture(oldest->second.cached.texture);
  entries_.erase(oldest);
}

}  // namespace glendrow::platform
