#pragma once
// The SDL2 renderer, in two modes. In a window the logical phone screen is painted straight into the
// window's back buffer at the window's own size, scaled to fit and letterboxed (black bars): no
// screen-sized texture in between, so no render-target switch and no full-screen stretch a frame
// (the two costs that dominated a window frame). Headless, the frame is painted into a screen-sized
// canvas texture of a software renderer with no display at all, and only the frames that are asked
// for (a pending capture), so automated runs cost nothing for frames no one sees. Captures are
// always of the canvas at the logical size: in a window the frame is painted a second time, into the
// canvas, exactly as headless would paint it. A window is drawn and presented again only when the
// frame would look different from the one it shows, or when the window lost its picture (exposed,
// resized).

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Letterbox.h"
#include "platform/render/PresentedFrame.h"
#include "platform/render/ScreenCapture.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace glendrow::platform {

class SdlContext;
class SdlFontMetrics;
class TextureCache;
class TextCache;
class CommandPainter;

// Auto takes the accelerated renderer unless its GL driver rasterises on the CPU (llvmpipe,
// softpipe, swrast): SDL's own software renderer draws the same frames several times faster there.
enum class RendererChoice { Auto, Software, Accelerated };

struct SdlRendererSettings {
  int width = 1080;  // logical screen
  int height = 1920;
  bool headless = false;
  bool renderEveryFrame = false;  // headless: draw every frame anyway (benchmarks)
  float windowScale = 0;          // window size = logical size x this; 0 fits the desktop
  // A window whose logical screen is the desktop's own shape (90% of its usable area, a pixel to a
  // pixel) instead of width x height: for runs that were given no screen size.
  bool screenFromDesktop = false;
  bool vsync = true;
  RendererChoice renderer = RendererChoice::Auto;  // a window's; headless is always software
  std::string title = "Glendrow";
  FontSettings fonts;
};

struct RenderStats {
  std::uint64_t frames = 0;  // frames drawn
  int textRasterisations = 0;
  int textureUploads = 0;
  std::size_t cachedTexts = 0;
  std::size_t cachedTextures = 0;
};

class SdlRenderer : public Renderer, public ScreenCapture {
 public:
  // The logical screen, as chosen (the desktop's shape when asked for).
  int screenWidth() const { return settings_.width; }
  int screenHeight() const { return settings_.height; }
  // Null when SDL cannot give what was asked for; the reason is logged.
  static std::unique_ptr<SdlRenderer> Create(SdlRendererSettings settings);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  bool WantsFrame() const override;
  bool Draw(const DrawList& list) override;
  void CaptureScreenshot(const std::string& path) override;
  PixelBuffer ReadLastFrame() override;

  SdlFontMetrics& Metrics() { return *metrics_; }
  RenderStats Stats() const;
  bool headless() const { return !window_; }
  // Where the logical screen sits in the window, in window coordinates (identity when headless).
  Letterbox WindowLetterbox() const;
  Vector2 WindowSize() const;
  // Refresh rate of the window's display in Hz; 0 when headless or unknown.
  int DisplayRefreshRate() const;

 private:
  explicit SdlRenderer(SdlRendererSettings settings);
  bool Open();
  bool OpenWindow();
  void CreateWindowRenderer();
  bool EnsureCanvas(int width, int height);
  void PaintWindow(const DrawList& list);
  void PaintCanvas(const DrawList& list, CommandPainter& painter);
  void WriteCaptures();
  static int OnWindowEvent(void* self, SDL_Event* event);

  SdlRendererSettings settings_;
  std::shared_ptr<SdlContext> context_;
  std::shared_ptr<FontLibrary> fonts_;
  std::unique_ptr<SdlFontMetrics> metrics_;
  SDL_Window* window_ = nullptr;
  SDL_Surface* headlessSurface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* canvas_ = nullptr;
  int canvasWidth_ = 0, canvasHeight_ = 0;
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<TextCache> texts_;
  std::unique_ptr<CommandPainter> painter_;
  // A window's captures: textures at the canvas's size, apart from the window's own fitted copies.
  std::unique_ptr<TextureCache> captureTextures_;
  std::unique_ptr<CommandPainter> capturePainter_;
  Vector2 screen_;  // the logical screen of the last list drawn
  std::vector<std::string> pendingCaptures_;
  PresentedFrame presented_;
  std::uint64_t frame_ = 0;
};

}  // namespace glendrow::platform
