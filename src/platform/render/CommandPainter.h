#pragma once
// Draws DrawCommands onto the current SDL render target, one at a time, in the order given.
// Keeps the clip rectangle that is set on SDL so unchanged clips cost nothing.

#include <cstdint>
#include <optional>

#include "platform/engine/DrawList.h"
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

  void Paint(const DrawCommand& command, std::uint64_t frame);
  // Clipping off, for what is drawn after the list (and the next frame).
  void Reset();

 private:
  struct Clip {
    int x0, y0, x1, y1;
    bool operator==(const Clip&) const = default;
  };
  bool ApplyClip(const std::optional<Rect>& clip);
  void PaintQuad(const DrawCommand& command, std::uint64_t frame);
  static float DrawnScale(const DrawCommand& command);
  void PaintText(const DrawCommand& command, std::uint64_t frame);

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
  SDL_Texture* white_ = nullptr;  // solid quads that are rotated are drawn as a tinted white texture
  std::optional<Clip> clip_;
};

}  // namespace glendrow::platform
