#pragma once
// SDL copies of the app's textures, uploaded on first use and again when a texture's version
// changes (live camera pictures). An entry goes when its Texture is gone or after it has not
// been drawn for kIdleFrames frames; at most kMaxEntries are kept.
//
// A texture first drawn well below the size of its pixels (a photo in its frame) is uploaded at the
// size it is drawn, so that the frames that show it copy it 1:1 instead of scaling it each time
// (which SDL's software renderer does on the CPU); drawn larger later (a zoomed view), it is
// uploaded again from all its pixels, once.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/engine/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace glendrow::platform {

struct CachedTexture {
  SDL_Texture* texture = nullptr;
  int width = 0;  // of the pixels shown, which may be smaller than the texture's native size
  int height = 0;
  // Flagged opaque, or every pixel has full alpha: copied without blending.
  bool opaque = false;
};

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, bool smooth) : renderer_(renderer), smooth_(smooth) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Null when the texture has no pixels to show. `drawnScale` is the size it is drawn at as a
  // share of its native size (1: as large as its native pixels).
  const CachedTexture* Get(const std::shared_ptr<Texture>& texture, std::uint64_t frame,
                           float drawnScale = 1);
  void EndFrame(std::uint64_t frame);

  std::size_t size() const { return entries_.size(); }
  int uploads() const { return uploads_; }

  static constexpr std::uint64_t kIdleFrames = 120;
  static constexpr std::size_t kMaxEntries = 1024;

 private:
  struct Entry {
    std::weak_ptr<Texture> owner;
    std::uint64_t version = 0;
    std::uint64_t lastUsed = 0;
    CachedTexture cached;
    bool fitted = false;  // uploaded below the size of its pixels
  };
  // The texture's pixels uploaded at `width` x `height` (at most their own size).
  bool Upload(const PixelBuffer& pixels, bool opaque, int width, int height, CachedTexture& cached);
  bool Refit(Entry& entry, const Texture& texture, float drawnScale);
  void DropLeastRecent();

  SDL_Renderer* renderer_;
  bool smooth_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  std::vector<std::uint8_t> scratch_;
  std::vector<std::uint8_t> fittedScratch_;
  int uploads_ = 0;
};

}  // namespace glendrow::platform
