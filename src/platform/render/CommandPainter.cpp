/*
 * Paints draw commands one at a time through an SDL renderer. Place sets the scale, offset and
 * outer bounds that clipping and drawing both use, so it has to precede the Paint calls that rely
 * on them. Paint drops what is invisible, applies the clip, and passes the command on as a quad or
 * a text, whose textures come from the two caches. The painter remembers the clip it last gave SDL
 * to avoid setting it again, so code that changes the renderer's clip elsewhere must call Reset.
 */
#include "platform/render/CommandPainter.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace glendrow::platform {
namespace {

Uint8 Channel(float v) {
  // The clamp comes first because a value outside 0 to 255 would wrap in the cast. 0.5 becomes
  // 127.5 and rounds to 128.
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

SDL_RendererFlip Flip(const DrawCommand& c) {
  return static_cast<SDL_RendererFlip>((c.flipX ? SDL_FLIP_HORIZONTAL : 0) |
                                       (c.flipY ? SDL_FLIP_VERTICAL : 0));
}

void Tint(SDL_Texture* texture, const Color& color) {
  // SDL keeps these values on the texture, and the same texture may serve many commands, so they
  // are set again before each draw.
  SDL_SetTextureColorMod(texture, Channel(color.r), Channel(color.g), Channel(color.b));
  SDL_SetTextureAlphaMod(texture, Channel(color.a));
}

}  // namespace

CommandPainter::CommandPainter(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts)
    : renderer_(renderer), textures_(textures), texts_(texts) {
  // One white pixel, stretched and tinted, stands in for a plain colour when the quad is turned,
  // because SDL's filled rectangles cannot rotate.
  white_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
  Uint32 pixel = 0xffffffff;
  if (white_) SDL_UpdateTexture(white_, nullptr, &pixel, 4);
}

CommandPainter::~CommandPainter() {
  // Must run while the renderer still exists, since destroying an SDL renderer frees its textures
  // too.
  SDL_DestroyTexture(white_);
}

void CommandPainter::Paint(const DrawCommand& command, std::uint64_t frame) {
  // Tests the alpha as it would reach SDL: 0.001 rounds to 0 and is skipped, though it is above
  // zero.
  if (Channel(command.color.a) == 0 || command.rect.width <= 0 || command.rect.height <= 0) return;
  if (!ApplyClip(command.clip)) return;
  if (command.kind == DrawCommand::Kind::Text) {
    PaintText(command, frame);
  } else {
    PaintQuad(command, frame);
  }
}

void CommandPainter::Place(Letterbox placement, const Rect& screen, int targetWidth, int targetHeight) {
  placement_ = placement;
  const Clip area{static_cast<int>(screen.x), static_cast<int>(screen.y), static_cast<int>(screen.xMax()),
                  static_cast<int>(screen.yMax())};
  // When the placed screen fills the target, no outer bounds are needed and unclipped commands can
  // run without any clip.
  const bool covers = area.x0 <= 0 && area.y0 <= 0 && area.x1 >= targetWidth && area.y1 >= targetHeight;
  bounds_ = covers ? std::nullopt : std::optional<Clip>(area);
}

void CommandPainter::Reset() {
  SDL_RenderSetClipRect(renderer_, nullptr);
  clip_.reset();
}

bool CommandPainter::ApplyClip(const std::optional<Rect>& clip) {
  std::optional<Clip> wanted = bounds_;
  if (clip) {
    auto edge = [](float v) { return static_cast<int>(std::lround(v)); };
    // Edges are rounded rather than widths, so two clips that meet at 10.5 both use 11 and leave
    // neither gap nor overlap.
    Clip mapped{edge(placement_.ToWindowX(clip->x)), edge(placement_.ToWindowY(clip->y)),
                edge(placement_.ToWindowX(clip->xMax())), edge(placement_.ToWindowY(clip->yMax()))};
    if (bounds_)
      mapped = {std::max(mapped.x0, bounds_->x0), std::max(mapped.y0, bounds_->y0),
                std::min(mapped.x1, bounds_->x1), std::min(mapped.y1, bounds_->y1)};
    // An empty clip shows nothing (SDL would take an empty rectangle as no clipping at all).
    if (mapped.x1 <= mapped.x0 || mapped.y1 <= mapped.y0) return false;
    wanted = mapped;
  }
  SetClip(wanted);
  return true;
}

void CommandPainter::SetClip(const std::optional<Clip>& clip) {
  // Neighbouring commands often share a clip, and setting it only on a change saves SDL calls.
  if (clip == clip_) return;
  if (!clip) {
    Reset();
    return;
  }
  SDL_Rect rect{clip->x0, clip->y0, clip->x1 - clip->x0, clip->y1 - clip->y0};
  SDL_RenderSetClipRect(renderer_, &rect);
  clip_ = clip;
}

// The size a textured quad lands on the target at as a share of its texture's native size: 1 for a
// part of the texture (a sprite of a sheet), which is never uploaded smaller than its pixels.
float CommandPainter::DrawnScale(const DrawCommand& c) const {
  const float width = static_cast<float>(c.texture->width()),
              height = static_cast<float>(c.texture->height());
  if (width <= 0 || height <= 0) return 1;
  if (c.source &&
      (c.source->x != 0 || c.source->y != 0 || c.source->width < width || c.source->height < height))
    return 1;
  // The larger of the two ratios counts, so neither axis gets too few pixels. A 1000 by 500
  // texture drawn at 200 by 200 with a scale of 2 gives 2 * 0.4 = 0.8.
  return placement_.scale * std::max(c.rect.width / width, c.rect.height / height);
}

void CommandPainter::PaintQuad(const DrawCommand& c, std::uint64_t frame) {
  const Rect placed = placement_.ToWindowPixels(c.rect);
  const SDL_FRect dst{placed.x, placed.y, placed.width, placed.height};
  const bool plain = c.rotation == 0 && !c.flipX && !c.flipY;
  if (!c.texture && c.rotation == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, c.color.a < 1 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b),
                           Channel(c.color.a));
    SDL_RenderFillRectF(renderer_, &dst);
    return;
  }
  const CachedTexture* cached = c.texture ? textures_.Get(c.texture, frame, DrawnScale(c)) : nullptr;
  // A texture the cache cannot supply leaves the quad out; falling through would paint a white
  // block in its place.
  if (c.texture && !cached) return;
  SDL_Texture* texture = cached ? cached->texture : white_;
  if (!texture) return;
  std::optional<SDL_Rect> src;
  if (cached && c.source) {
    // Source rectangles are in native texture pixels; the pixels held may be fewer.
    float sx = static_cast<float>(cached->width) / std::max(1, c.texture->width());
    float sy = static_cast<float>(cached->height) / std::max(1, c.texture->height());
    // If a texture 1000 wide is held at 500, sx is 0.5, and a source at 200 with width 100 becomes
    // 100 with width 50.
    src = SDL_Rect{static_cast<int>(std::lround(c.source->x * sx)),
                   static_cast<int>(std::lround(c.source->y * sy)),
                   static_cast<int>(std::lround(c.source->width * sx)),
                   static_cast<int>(std::lround(c.source->height * sy))};
  }
  // Blending is skipped only if neither the texture nor the colour lets anything through and the
  // quad is neither turned nor flipped.
  const bool opaque = cached && cached->opaque && plain && c.color.a >= 1;
  SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  Tint(texture, c.color);
  const SDL_Rect* source = src ? &*src : nullptr;
  if (plain) {
    SDL_RenderCopyF(renderer_, texture, source, &dst);
  } else {
    // With a null centre SDL turns the quad about the middle of dst.
    SDL_RenderCopyExF(renderer_, texture, source, &dst, c.rotation, nullptr, Flip(c));
  }
}

void CommandPainter::PaintText(const DrawCommand& c, std::uint64_t frame) {
  const RasterText& raster = texts_.Get(c.text, c.style, c.rect.width, c.color, frame, placement_.scale);
  if (raster.lines.empty()) return;
  // Free space is measured in the command's units, before placement. A rect 200 wide with text 120
  // wide leaves 80, so centred text starts 40 in; text larger than its rect gives a negative value
  // and overflows evenly on both sides when centred.
  const float freeX = c.rect.width - raster.size.x, freeY = c.rect.height - raster.size.y;
  const float left = c.rect.x + (c.style.alignH == TextAlignH::Left     ? 0
                                 : c.style.alignH == TextAlignH::Center ? freeX / 2
                                                                        : freeX);
  const float top = c.rect.y + (c.style.alignV == TextAlignV::Top      ? 0
                                : c.style.alignV == TextAlignV::Middle ? freeY / 2
                                                                       : freeY);
  // Whole pixels keep glyphs sharp: the line textures, rasterised at the target's scale, are copied 1:1.
  const float x0 = std::round(placement_.ToWindowX(left)), y0 = std::round(placement_.ToWindowY(top));
  const Vector2 centre{placement_.ToWindowX(c.rect.center().x), placement_.ToWindowY(c.rect.center().y)};
  const bool plain = c.rotation == 0 && !c.flipX && !c.flipY;
  for (const RasterLine& line : raster.lines) {
    // Line offsets and sizes are already target pixels, so they are added after the placement and
    // not scaled again.
    SDL_FRect dst{x0 + line.x, y0 + line.y, static_cast<float>(line.width), static_cast<float>(line.height)};
    // The colour was already passed to texts_.Get, so only the alpha is applied here.
    SDL_SetTextureAlphaMod(line.texture, Channel(c.color.a));
    if (plain) {
      SDL_RenderCopyF(renderer_, line.texture, nullptr, &dst);
      continue;
    }
    // Mirroring and turning act on the whole text block about the rect's centre, not line by line.
    if (c.flipX) dst.x = 2 * centre.x - dst.x - dst.w;
    // Reflects the line about the centre: with the centre at 100, a line at 20 of height 50 moves
    // to 200 - 20 - 50 = 130.
    if (c.flipY) dst.y = 2 * centre.y - dst.y - dst.h;
    // SDL takes the pivot relative to the corner of dst, so each line needs its own offset to turn
    // about the shared centre.
    SDL_FPoint pivot{centre.x - dst.x, centre.y - dst.y};
    SDL_RenderCopyExF(renderer_, line.texture, nullptr, &dst, c.rotation, &pivot, Flip(c));
  }
}

}  // namespace glendrow::platform
