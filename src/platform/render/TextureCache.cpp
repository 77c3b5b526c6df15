/*
 * Uploads pictures to SDL textures and keeps them by texture id, at full size or as a reduced
 * copy. Get decides whether an entry is current, Refit picks the size and Upload fills the
 * texture, going through Stretch when it is reduced. An entry holds only a weak reference to its
 * Texture, so EndFrame can notice that the owner is gone; the SDL textures belong to the entries
 * and are destroyed with them.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace glendrow::platform {

TextureCache::~TextureCache() {
  for (auto& [id, entry] : entries_) SDL_DestroyTexture(entry.cached.texture);
}

namespace {

// Below this share of the pixels held, a texture is uploaded at the size it is drawn.
constexpr float kFitBelow = 0.9f;

// An RGBA picture scaled into another with SDL's own filter, as its renderers would draw it.
bool Stretch(const PixelBuffer& from, std::vector<std::uint8_t>& to, int width, int height, bool smooth) {
  to.resize(static_cast<std::size_t>(width) * height * 4);
  // Only read: SDL's surfaces take their pixels as writable.
  SDL_Surface* source =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(from.rgba.data()), from.width, from.height,
                                         32, from.width * 4, SDL_PIXELFORMAT_RGBA32);
  SDL_Surface* target =
      SDL_CreateRGBSurfaceWithFormatFrom(to.data(), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool stretched = source && target &&
                         (smooth ? SDL_SoftStretchLinear(source, nullptr, target, nullptr)
                                 : SDL_SoftStretch(source, nullptr, target, nullptr)) == 0;
  // The surfaces only borrow the two pixel buffers, so freeing them leaves the result in `to`.
  SDL_FreeSurface(source);
  SDL_FreeSurface(target);
  return stretched;
}

}  // namespace

// The pointer leads into the map entry and holds until EndFrame or a failed refresh erases it.
const CachedTexture* TextureCache::Get(const std::shared_ptr<Texture>& texture, std::uint64_t frame,
                                       float drawnScale) {
  auto [it, added] = entries_.try_emplace(texture->id());
  Entry& entry = it->second;
  const bool changed = added || entry.version != texture->version();
  // The factor leaves slack before a reduced copy is replaced: for a texture 1000 wide held at
  // 500, a scale of 0.55 keeps it (495) and 0.56 does not (504).
  const bool grown =
      !changed && entry.fitted && drawnScale * texture->width() * kFitBelow > entry.cached.width;
  if (changed || grown) {
    // A fitted copy drawn larger is replaced by one of all the pixels, not fitted again.
    if (!Refit(entry, *texture, changed ? drawnScale : 1)) {
      // The whole entry goes, so a failed refresh also drops the older picture, and the next Get
      // starts over with a new entry.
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

bool TextureCache::Refit(Entry& entry, const Texture& texture, float drawnScale) {
  const auto pixels = texture.Pixels();
  if (!pixels) return false;
  const float wantWidth = drawnScale * texture.width(), wantHeight = drawnScale * texture.height();
  // Both sides must be clearly smaller yet at least one pixel: a 1000 x 800 texture drawn at 0.5
  // is held at 500 x 400, while at 0.95 it keeps its full size.
  entry.fitted = wantWidth >= 1 && wantHeight >= 1 && wantWidth < kFitBelow * pixels->width &&
                 wantHeight < kFitBelow * pixels->height;
  if (!entry.fitted) return Upload(*pixels, texture.opaque(), pixels->width, pixels->height, entry.cached);
  return Upload(*pixels, texture.opaque(), static_cast<int>(std::ceil(wantWidth)),
                static_cast<int>(std::ceil(wantHeight)), entry.cached);
}

bool TextureCache::Upload(const PixelBuffer& pixels, bool opaque, int width, int height,
                          CachedTexture& cached) {
  const int w = pixels.width, h = pixels.height;
  if (w <= 0 || h <= 0 || pixels.rgba.size() < static_cast<std::size_t>(w) * h * 4) return false;
  // A texture that already has the right size is reused, so a new version of a picture only
  // rewrites its pixels.
  if (cached.texture && (cached.width != width || cached.height != height)) {
    SDL_DestroyTexture(cached.texture);
    cached.texture = nullptr;
  }
  // ARGB8888 is what every SDL renderer takes natively, and what the software blitters are fast at.
  if (!cached.texture) {
    cached.texture =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!cached.texture) return false;
    SDL_SetTextureScaleMode(cached.texture, smooth_ ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  }
  // Fitted first, so that only the pixels uploaded are converted.
  const bool fitted = width != w || height != h;
  if (fitted && !Stretch(pixels, fittedScratch_, width, height, smooth_)) return false;
  const std::uint8_t* rgba = fitted ? fittedScratch_.data() : pixels.rgba.data();
  // The scratch buffers are members so that later uploads can reuse their memory.
  scratch_.resize(static_cast<std::size_t>(width) * height * 4);
  SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_RGBA32, rgba, width * 4, SDL_PIXELFORMAT_ARGB8888,
                    scratch_.data(), width * 4);
  SDL_UpdateTexture(cached.texture, nullptr, scratch_.data(), width * 4);
  cached.width = width, cached.height = height;
  const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
  // Judged on the source pixels: the scan stops at the first alpha below 255, and a texture
  // flagged opaque skips it.
  cached.opaque = true;
  if (!opaque)
    for (std::size_t i = 3; i < bytes && cached.opaque; i += 4) cached.opaque = pixels.rgba[i] == 255;
  ++uploads_;
  return true;
}

void TextureCache::EndFrame(std::uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Last used at frame 100, an entry with a living owner outlasts EndFrame(220) and goes at 221.
    if (it->second.owner.expired() || frame - it->second.lastUsed > kIdleFrames) {
      SDL_DestroyTexture(it->second.cached.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  while (entries_.size() > kMaxEntries) DropLeastRecent();
}

// Needs a map that is not empty, which EndFrame ensures by calling it only above kMaxEntries.
void TextureCache::DropLeastRecent() {
  auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
    return a.second.lastUsed < b.second.lastUsed;
  });
  SDL_DestroyTexture(oldest->second.cached.texture);
  entries_.erase(oldest);
}

}  // namespace glendrow::platform
