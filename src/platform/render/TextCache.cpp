/*
 * Turns a styled text into textures on first request and hands back the stored lines on later
 * ones. Get builds the key, calls Rasterise on a miss and stamps the entry with the frame;
 * EndFrame reads those stamps to evict. The entries own their textures, so each path that drops an
 * entry calls Release first.
 */
#include "platform/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "platform/render/SdlFontMetrics.h"
#include "platform/render/TextLayout.h"

namespace glendrow::platform {

TextCache::~TextCache() {
  for (auto& [key, entry] : entries_) Release(entry.raster);
}

void TextCache::Release(RasterText& raster) {
  for (auto& line : raster.lines) SDL_DestroyTexture(line.texture);
  raster.lines.clear();
}

// The reference holds while its entry lives, so use it before an EndFrame that may erase it;
// adding other entries does not move it. A result without lines is stored too, and is not retried
// while the entry lasts.
const RasterText& TextCache::Get(const std::string& text, const TextStyle& style, float wrapWidth,
                                 Color color, std::uint64_t frame, float scale) {
  auto channel = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  SDL_Color rgb{channel(color.r), channel(color.g), channel(color.b), 255};
  const Uint32 packed = (Uint32(rgb.r) << 16) | (Uint32(rgb.g) << 8) | rgb.b;
  auto [it, added] = entries_.try_emplace(std::to_string(packed) + '|' + std::to_string(scale) + '|' +
                                          TextKey(text, style, wrapWidth));
  if (added) it->second.raster = Rasterise(text, style, wrapWidth, rgb, scale);
  it->second.lastUsed = frame;
  return it->second.raster;
}

RasterText TextCache::Rasterise(const std::string& text, const TextStyle& style, float wrapWidth,
                                SDL_Color color, float scale) {
  ++rasterisations_;
  TTF_Font* font = fonts_->Font(style.fontStyle, style.fontSize);
  TextLayout layout = TextLayout::Make(font, text, style, wrapWidth);
  RasterText raster{{}, layout.size};
  // The breaks and the size come from the unscaled face above; only the glyphs use the scaled one.
  if (scale != 1) font = fonts_->Font(style.fontStyle, style.fontSize * scale);
  if (!font) return raster;
  const int blockWidth = static_cast<int>(std::lround(layout.size.x * scale));
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    const TextLine& line = layout.lines[i];
    // A skipped line still counts in i, so a blank line leaves its gap.
    if (line.text.empty()) continue;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.text.c_str(), color);
    if (!surface) continue;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) continue;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Scaled, the line's own width at the drawn size places it: the face's widths do not scale exactly.
    const int width = scale == 1 ? line.width : w;
    int x = style.alignH == TextAlignH::Left     ? 0
            : style.alignH == TextAlignH::Center ? (blockWidth - width) / 2
                                                 : blockWidth - width;
    // Rounded from the line's index, not summed, so errors do not build up: a step of 25 at scale
    // 0.5 gives 0, 13, 25, 38.
    const int y = static_cast<int>(std::lround(static_cast<float>(i) * layout.lineStep * scale));
    raster.lines.push_back({texture, x, y, w, h});
  }
  return raster;
}

void TextCache::EndFrame(std::uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // The subtraction is unsigned: a frame behind lastUsed would wrap and drop the entry at once.
    if (frame - it->second.lastUsed > kIdleFrames) {
      Release(it->second.raster);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  while (entries_.size() > kMaxEntries) {
    auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
      return a.second.lastUsed < b.second.lastUsed;
    });
    Release(oldest->second.raster);
    entries_.erase(oldest);
  }
}

}  // namespace glendrow::platform
