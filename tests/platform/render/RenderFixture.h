#pragma once
// Helpers for drawing small lists headless and looking at the result pixel by pixel.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/render/SdlRenderer.h"

namespace glendrow::platform::test {

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool Near(const Rgb& o, int tolerance = 2) const {
    return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
  }
  friend std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
  }
};

inline Rgb At(const PixelBuffer& p, int x, int y) {
  std::size_t i = (static_cast<std::size_t>(y) * p.width + x) * 4;
  return {p.rgba[i], p.rgba[i + 1], p.rgba[i + 2]};
}

// A texture from a row-major list of 0xRRGGBBAA pixels.
inline std::shared_ptr<MemoryTexture> MakeTexture(int width, int height,
                                                  std::initializer_list<std::uint32_t> rgba) {
  PixelBuffer p{width, height, {}};
  for (std::uint32_t c : rgba) {
    p.rgba.insert(p.rgba.end(),
                  {std::uint8_t(c >> 24), std::uint8_t(c >> 16), std::uint8_t(c >> 8), std::uint8_t(c)});
  }
  return std::make_shared<MemoryTexture>(std::move(p));
}

inline DrawCommand Quad(Rect rect, Color color, std::shared_ptr<Texture> texture = nullptr) {
  DrawCommand c;
  c.rect = rect;
  c.color = color;
  c.texture = std::move(texture);
  return c;
}

inline DrawCommand Label(Rect rect, std::string text, TextStyle style = {}, Color color = Color::White()) {
  DrawCommand c;
  c.kind = DrawCommand::Kind::Text;
  c.rect = rect;
  c.color = color;
  c.text = std::move(text);
  c.style = style;
  return c;
}

inline std::unique_ptr<SdlRenderer> Headless(int width, int height, bool everyFrame = true) {
  SdlRendererSettings settings;
  settings.width = width, settings.height = height;
  settings.headless = true;
  settings.renderEveryFrame = everyFrame;
  auto renderer = SdlRenderer::Create(settings);
  EXPECT_NE(renderer, nullptr);
  return renderer;
}

// A headless renderer that draws the UI of every frame `engine` runs from now on, as the app does;
// it must outlive those frames.
inline std::unique_ptr<SdlRenderer> DrawingEveryFrame(Engine& engine, int width = 1080, int height = 1920) {
  auto renderer = Headless(width, height);
  if (renderer)
    engine.AddHook(FramePhase::Render, [drawer = renderer.get()] {
      DrawList list;
      UiDrawListBuilder::Build(list);
      drawer->Draw(list);
    });
  return renderer;
}

// The window path (the screen painted into the window at the window's size, a quarter of the
// screen's unless asked otherwise) on SDL's display-less video driver, whose windows SDL's
// software renderer paints into memory.
inline std::unique_ptr<SdlRenderer> DummyWindow(std::string title = "Glendrow", int width = 1080,
                                                int height = 1920, float scale = 0.25f) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  SdlRendererSettings settings;
  settings.width = width, settings.height = height;
  settings.windowScale = scale;
  settings.vsync = false;
  settings.title = std::move(title);
  return SdlRenderer::Create(settings);
}

inline SDL_Window* WindowTitled(const std::string& title) {
  for (Uint32 id = 1; id < 64; ++id)
    if (SDL_Window* w = SDL_GetWindowFromID(id); w && title == SDL_GetWindowTitle(w)) return w;
  return nullptr;
}

// What the window titled `title` shows: its back buffer, at the window's own size.
inline PixelBuffer WindowPixels(const std::string& title) {
  PixelBuffer pixels;
  SDL_Window* window = WindowTitled(title);
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  int w = 0, h = 0;
  if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return pixels;
  pixels.width = w, pixels.height = h;
  pixels.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(), w * 4) != 0)
    return {};
  return pixels;
}

inline DrawList ListOf(int width, int height, std::vector<DrawCommand> commands) {
  DrawList list;
  list.screenWidth = width, list.screenHeight = height;
  list.commands = std::move(commands);
  return list;
}

// Smallest box around every pixel that differs from black; empty when there is none.
struct Box {
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;  // inclusive
  int lit = 0;
  bool empty() const { return lit == 0; }
};

inline Box LitBox(const PixelBuffer& p) {
  Box box;
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      Rgb c = At(p, x, y);
      if (c.r + c.g + c.b == 0) continue;
      ++box.lit;
      box.x0 = std::min(box.x0, x), box.y0 = std::min(box.y0, y);
      box.x1 = std::max(box.x1, x), box.y1 = std::max(box.y1, y);
    }
  }
  return box;
}

}  // namespace glendrow::platform::test
