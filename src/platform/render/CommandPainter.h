#pragma once
// Draws DrawCommands onto the current SDL render target, one at a time, in the order given.
// The commands' screen units are placed on the target by a Letterbox: the identity for a
// screen-sized canvas, the window's scale and offset for a window, where nothing is drawn beyond
// the screen's own area (the bars stay black). Pictures are fitted and texts rasterised at the
// size they land on the target, so that they are copied pixel for pixel rather than stretched.
// Keeps the clip rectangle that is set on SDL so unchanged clips cost nothing.

#include <cstdint>
#include <optional>

#include "platform/engine/DrawList.h"
#include "platform/render/Letterbox.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace glendrow::platform {

class CommandPainter {
 public:
  CommandPainter(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts);
  ~CommandPainter();
  CommandPainter(const CommandPainter&) = delete;
  CommandPainter& operator=(const CommandPainter&) = delete;

  // Where the screen lands on the target, until the next call: `screen` is its area in the target's
  // pixels (as `placement` maps it), the target `targetWidth` x `targetHeight` pixels.
  void Place(Letterbox placement, const Rect& screen, int targetWidth, int targetHeight);
  void Paint(const DrawCommand& command, std::uint64_t frame);
  // Clipping off, for what is drawn after the list (and the next frame).
  void Reset();

 private:
  struct Clip {
    int x0, y0, x1, y1;
    bool operator==(const Clip&) const = default;
  };
  bool ApplyClip(const std::optional<Rect>& clip);
  void SetClip(const std::optional<Clip>& clip);
  void PaintQuad(const DrawCommand& command, std::uint64_t frame);
  float DrawnScale(const DrawCommand& command) const;
  void PaintText(const DrawCommand& command, std::uint64_t frame);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
  SDL_Texture* white_ = nullptr;  // solid quads that are rotated are drawn as a tinted white texture
  Letterbox placement_;
  std::optional<Clip> bounds_;  // the screen's area, when it does not cover the whole target
  std::optional<Clip> clip_;    // as set on SDL
};

}  // namespace glendrow::platform
