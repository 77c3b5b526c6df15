#pragma once
// Texts rasterised once and drawn from then on, one texture a line. The key is what changes the
// pixels: text, style, wrap width, colour and the scale it is drawn at. A scaled text keeps the
// lines it has on the logical screen (they break where FontMetrics measured them) and draws each
// with the face at the scaled size, so that a window shows glyphs made for its pixels. Opacity is not in it:
// it is applied when drawing, so a fade never rasterises again. (The colour is baked in rather than tinted
// because untinted copies take the software renderer's fast blending path, more than twice as fast.) Entries
// unused for kIdleFrames frames are dropped; at most kMaxEntries are kept.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/render/FontLibrary.h"

struct SDL_Color;
struct SDL_Renderer;
struct SDL_Texture;

namespace glendrow::platform {

struct RasterLine {
  SDL_Texture* texture = nullptr;
  int x = 0, y = 0, width = 0, height = 0;  // within the text block, in the pixels it is drawn at
};

struct RasterText {
  std::vector<RasterLine> lines;
  Vector2 size;  // the block on the logical screen, as FontMetrics measures it
};

class TextCache {
 public:
  TextCache(SDL_Renderer* renderer, std::shared_ptr<FontLibrary> fonts)
      : renderer_(renderer), fonts_(std::move(fonts)) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // `scale`: target pixels per logical pixel.
  const RasterText& Get(const std::string& text, const TextStyle& style, float wrapWidth, Color color,
                        std::uint64_t frame, float scale = 1);
  void EndFrame(std::uint64_t frame);

  std::size_t size() const { return entries_.size(); }
  int rasterisations() const { return rasterisations_; }

  static constexpr std::uint64_t kIdleFrames = 120;
  static constexpr std::size_t kMaxEntries = 2048;

 private:
  struct Entry {
    RasterText raster;
    std::uint64_t lastUsed = 0;
  };
  RasterText Rasterise(const std::string& text, const TextStyle& style, float wrapWidth, SDL_Color color,
                       float scale);
  static void Release(RasterText& raster);

  SDL_Renderer* renderer_;
  std::shared_ptr<FontLibrary> fonts_;
  std::unordered_map<std::string, Entry> entries_;
  int rasterisations_ = 0;
};

}  // namespace glendrow::platform
