/*
 * Draws lists of commands to a window, or without one to an offscreen canvas, and reads frames
 * back for captures. Draw is the main path: it drops a frame that is not wanted or already
 * showing, paints the rest, writes the waiting captures and then ends the frame in the caches. A
 * window's frame is painted at the window's own pixel size, while the canvas has the list's size.
 * The painters borrow the caches, and the caches borrow the SDL renderer, so these are built in
 * that order and torn down in reverse.
 */
#include "platform/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/render/CommandPainter.h"
#include "platform/render/SdlContext.h"
#include "platform/render/SdlFontMetrics.h"
#include "platform/render/TextCache.h"
#include "platform/render/TextureCache.h"
#include "platform/services/images/ImageCodec.h"

namespace glendrow::platform {
namespace {

// Clamped first, so that a value outside 0 to 1 cannot wrap around in a byte: 1.2 gives 255 and
// 0.5 gives 128.
Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255));
}

// The largest scale, at most 1, that keeps the window within nine tenths of the desktop's usable
// area. A 1080 x 2400 screen on 1920 x 1040 usable gives min(1, 1.6, 0.39) = 0.39. When the area
// is unknown, half size is used.
float FitDesktopScale(int width, int height) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 0.5f;
  return std::min({1.f, 0.9f * usable.w / width, 0.9f * usable.h / height});
}

int RenderDriverIndex(const char* name) {
  for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i)
    if (SDL_RendererInfo info; SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, name) == 0)
      return i;
  return -1;
}

// The GL_RENDERER string of a GL renderer whose driver rasterises on the CPU; empty otherwise.
std::string RasterisingGlDriver(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  // Six characters are compared, so that "opengles2" passes as well as "opengl".
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
  using GetString = const unsigned char* (*)(unsigned);
  constexpr unsigned kGlRenderer = 0x1F01;
  // Fetched through SDL at run time, so no GL library has to be linked.
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return {};
  const std::string text(reinterpret_cast<const char*>(name));
  for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (text.find(cpu) != std::string::npos) return text;
  return {};
}

}  // namespace

SdlRenderer::SdlRenderer(SdlRendererSettings settings) : settings_(std::move(settings)) {}

std::unique_ptr<SdlRenderer> SdlRenderer::Create(SdlRendererSettings settings) {
  std::unique_ptr<SdlRenderer> renderer(new SdlRenderer(std::move(settings)));
  // A failed Open can leave some handles set; the destructor tests each one, so dropping the
  // object here frees what was made.
  if (!renderer->Open()) return nullptr;
  return renderer;
}

bool SdlRenderer::Open() {
  if (settings_.width <= 0 || settings_.height <= 0) return false;
  context_ = SdlContext::Acquire(!settings_.headless);
  if (!context_) return false;
  if (settings_.headless) {
    // The software renderer draws into the canvas texture; this surface is only its nominal output.
    headlessSurface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = headlessSurface_ ? SDL_CreateSoftwareRenderer(headlessSurface_) : nullptr;
  } else if (!OpenWindow()) {
    return false;
  }
  if (!renderer_) {
    Log::Error(std::string("renderer could not be created: ") + SDL_GetError());
    return false;
  }
  fonts_ = std::make_shared<FontLibrary>(settings_.fonts, context_);
  metrics_ = std::make_unique<SdlFontMetrics>(fonts_);
  textures_ = std::make_unique<TextureCache>(renderer_, !settings_.headless);
  texts_ = std::make_unique<TextCache>(renderer_, fonts_);
  painter_ = std::make_unique<CommandPainter>(renderer_, *textures_, *texts_);
  screen_ = {static_cast<float>(settings_.width), static_cast<float>(settings_.height)};
  // The canvas (8 MB at phone size) waits for the first frame that needs it: headless, most runs
  // draw none; a window needs it only for a capture.
  return true;
}

bool SdlRenderer::OpenWindow() {
  SDL_Rect usable;
  // The logical screen itself takes nine tenths of the usable area here, so the scale is set to 1
  // to keep the window from being shrunk a second time.
  if (settings_.screenFromDesktop && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
      usable.h > 0) {
    settings_.width = std::max(1, static_cast<int>(0.9f * usable.w));
    settings_.height = std::max(1, static_cast<int>(0.9f * usable.h));
    settings_.windowScale = 1;
  }
  // A scale of zero or less asks for one that fits the desktop.
  float scale =
      settings_.windowScale > 0 ? settings_.windowScale : FitDesktopScale(settings_.width, settings_.height);
  window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             std::max(1, static_cast<int>(settings_.width * scale)),
                             std::max(1, static_cast<int>(settings_.height * scale)),
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) {
    Log::Error(std::string("window could not be created: ") + SDL_GetError());
    return false;
  }
  CreateWindowRenderer();
  // Registered with this object's address, so the destructor must remove the same pair before the
  // window goes.
  SDL_AddEventWatch(&SdlRenderer::OnWindowEvent, this);
  return true;
}

void SdlRenderer::CreateWindowRenderer() {
  // Target textures are needed because captures paint into the canvas texture.
  const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (settings_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  // The software choice skips this and reaches the fallback below with no renderer set.
  if (settings_.renderer != RendererChoice::Software)
    renderer_ = SDL_CreateRenderer(window_, -1, flags | SDL_RENDERER_ACCELERATED);
  // Only the automatic choice gives up a working renderer; any other setting keeps it even if its
  // driver draws on the CPU.
  if (renderer_ && settings_.renderer == RendererChoice::Auto) {
    if (const std::string driver = RasterisingGlDriver(renderer_); !driver.empty()) {
      Log::Information("The GL driver draws on the CPU (" + driver + "): SDL's software renderer instead");
      // The window can have only one renderer, so this one must go before the fallback creates
      // another.
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      // Else SDL shows the software renderer's frames through a texture drawn by that same GL
      // driver (its "accelerated" window framebuffer), which costs more than painting the frame.
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  if (!renderer_) {
    const int software = RenderDriverIndex("software");
    // Without a driver of that name the index is -1, which lets SDL pick, so the software flag
    // then narrows the choice.
    renderer_ = SDL_CreateRenderer(window_, software, software >= 0 ? flags : flags | SDL_RENDERER_SOFTWARE);
  }
  if (SDL_RendererInfo info; renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0)
    Log::Information(std::string("Renderer: ") + info.name);
}

SdlRenderer::~SdlRenderer() {
  // Another renderer may have been installed since, and that one must stay.
  if (ScreenCapture::Current() == this) ScreenCapture::SetCurrent(nullptr);
  if (window_) SDL_DelEventWatch(&SdlRenderer::OnWindowEvent, this);
  // Painters go before the caches they refer to, caches before the renderer that made their
  // textures, and the renderer before the surface or window it draws on.
  capturePainter_.reset();
  painter_.reset();
  texts_.reset();
  captureTextures_.reset();
  textures_.reset();
  if (canvas_) SDL_DestroyTexture(canvas_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (headlessSurface_) SDL_FreeSurface(headlessSurface_);
  if (window_) SDL_DestroyWindow(window_);
}

bool SdlRenderer::EnsureCanvas(int width, int height) {
  if (canvas_ && canvasWidth_ == width && canvasHeight_ == height) return true;
  if (canvas_) SDL_DestroyTexture(canvas_);
  canvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  // The size is zeroed on failure, so it never describes a canvas that does not exist.
  canvasWidth_ = canvas_ ? width : 0;
  canvasHeight_ = canvas_ ? height : 0;
  if (!canvas_) {
    Log::Error(std::string("screen canvas could not be created: ") + SDL_GetError());
    return false;
  }
  return true;
}

// A headless renderer draws only when told to draw every frame or when a capture is waiting.
bool SdlRenderer::WantsFrame() const {
  return window_ || settings_.renderEveryFrame || !pendingCaptures_.empty();
}

// Called as SDL queues each event, on the thread that pumps them (the main loop's).
int SdlRenderer::OnWindowEvent(void* self, SDL_Event* event) {
  auto* renderer = static_cast<SdlRenderer*>(self);
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) {
    // These events mean that target textures or the whole device lost their contents, so a
    // matching list no longer proves that the window shows it.
    renderer->presented_.Forget();
  } else if (event->type == SDL_WINDOWEVENT && event->window.windowID == SDL_GetWindowID(renderer->window_)) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_RESTORED:
        renderer->presented_.Forget();
        break;
      default:
        break;
    }
  }
  return 0;
}

// Returns true only when a frame was painted. In a window, an unchanged list returns false and
// leaves the picture as it is.
bool SdlRenderer::Draw(const DrawList& list) {
  if (!WantsFrame() || list.screenWidth <= 0 || list.screenHeight <= 0) return false;
  // A waiting capture forces the frame through even if nothing changed, since captures are written
  // further down.
  if (window_ && pendingCaptures_.empty() && presented_.Matches(list)) return false;
  if (!window_ && !EnsureCanvas(list.screenWidth, list.screenHeight)) return false;
  // Counts painted frames, not calls. The painters and caches get it as the current frame, and
  // zero tells ReadLastFrame that nothing has been drawn.
  ++frame_;
  screen_ = {static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight)};
  if (window_) {
    PaintWindow(list);
    // Must come before the captures are written: reading back a window repaints the remembered
    // list, which would otherwise be the previous frame.
    presented_.Remember(list);
  } else {
    PaintCanvas(list, *painter_);
  }
  WriteCaptures();
  SDL_RenderFlush(renderer_);
  textures_->EndFrame(frame_);
  if (captureTextures_) captureTextures_->EndFrame(frame_);
  texts_->EndFrame(frame_);
  return true;
}

void SdlRenderer::PaintWindow(const DrawList& list) {
  int outW = 0, outH = 0;
  // This size is in pixels, which on a high-density display exceeds the window's size in its own
  // coordinates.
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // A 1080 x 2400 list on 1000 x 1000 pixels gets a scale of about 0.417: the screen is 450 wide
  // and starts at x = 275, with a bar on each side.
  const Letterbox placement = Letterbox::Fit(outW, outH, list.screenWidth, list.screenHeight).Snapped();
  const Rect screen = placement.ToWindowPixels(
      {0, 0, static_cast<float>(list.screenWidth), static_cast<float>(list.screenHeight)});
  // Without bars the clear alone lays down the background, and the second fill is skipped.
  const bool bars = screen.x > 0 || screen.y > 0 || screen.xMax() < outW || screen.yMax() < outH;
  // The screen itself is opaque whatever the list's background says; the bars are black.
  const Color fill = bars ? Color::Black() : list.background;
  SDL_SetRenderDrawColor(renderer_, Channel(fill.r), Channel(fill.g), Channel(fill.b), 255);
  SDL_RenderClear(renderer_);
  if (bars) {
    const SDL_FRect area{screen.x, screen.y, screen.width, screen.height};
    // The fill must overwrite the black, whatever blend mode the last drawing left set.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(list.background.r), Channel(list.background.g),
                           Channel(list.background.b), 255);
    SDL_RenderFillRectF(renderer_, &area);
  }
  // Place comes before the first Paint, as the commands are positioned by it. Reset follows the
  // last one, or that command's clip would cut into the next frame's background fill.
  painter_->Place(placement, screen, outW, outH);
  for (const DrawCommand& command : list.commands) painter_->Paint(command, frame_);
  painter_->Reset();
  SDL_RenderPresent(renderer_);
}

// The list at the logical size, into the canvas, which stays the render target.
void SdlRenderer::PaintCanvas(const DrawList& list, CommandPainter& painter) {
  SDL_SetRenderTarget(renderer_, canvas_);
  // The screen itself is opaque whatever the list's background says.
  SDL_SetRenderDrawColor(renderer_, Channel(list.background.r), Channel(list.background.g),
                         Channel(list.background.b), 255);
  SDL_RenderClear(renderer_);
  // The default Letterbox is the identity, so one screen unit is one canvas pixel.
  painter.Place({}, {0, 0, static_cast<float>(canvasWidth_), static_cast<float>(canvasHeight_)}, canvasWidth_,
                canvasHeight_);
  for (const DrawCommand& command : list.commands) painter.Paint(command, frame_);
  painter.Reset();
}

void SdlRenderer::CaptureScreenshot(const std::string& path) {
  // Only queued here; the file is written by the next Draw that paints a frame.
  pendingCaptures_.push_back(path);
}

void SdlRenderer::WriteCaptures() {
  if (pendingCaptures_.empty()) return;
  // Read back once, however many paths are waiting.
  PixelBuffer pixels = ReadLastFrame();
  for (const std::string& path : pendingCaptures_) ImageCodec::EncodePng(pixels, path);
  // Cleared whatever the outcome, so each request is tried once.
  pendingCaptures_.clear();
}

// Headless, the canvas holds the last frame. A window's frame went straight to the window, so its
// list is painted into the canvas now, as headless would have painted it, with pictures fitted to
// the canvas in a cache of their own (the window's copies stay fitted to the window).
PixelBuffer SdlRenderer::ReadLastFrame() {
  PixelBuffer pixels;
  if (frame_ == 0) return pixels;
  // Saved before the canvas becomes the target. PaintWindow sets no target of its own, so without
  // the restore at the end the next window frame would land in the canvas.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (window_) {
    const DrawList& shown = presented_.Last();
    if (!EnsureCanvas(shown.screenWidth, shown.screenHeight)) return pixels;
    // Made at the first capture, so a window that is never captured pays for no second cache. The
    // text cache is shared with the main painter.
    if (!capturePainter_) {
      captureTextures_ = std::make_unique<TextureCache>(renderer_, false);
      capturePainter_ = std::make_unique<CommandPainter>(renderer_, *captureTextures_, *texts_);
    }
    PaintCanvas(shown, *capturePainter_);
  }
  if (!canvas_) return pixels;
  SDL_SetRenderTarget(renderer_, canvas_);
  pixels.width = canvasWidth_, pixels.height = canvasHeight_;
  // Rows are packed without padding, four bytes a pixel: 1080 x 2400 takes 10,368,000 bytes.
  pixels.rgba.resize(static_cast<std::size_t>(canvasWidth_) * canvasHeight_ * 4);
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.rgba.data(),
                           canvasWidth_ * 4) != 0) {
    Log::Error(std::string("screen could not be read: ") + SDL_GetError());
    // A failed read gives an empty buffer rather than a zero-filled one of the right size, and the
    // target is still restored.
    pixels = {};
  }
  SDL_SetRenderTarget(renderer_, previous);
  return pixels;
}

RenderStats SdlRenderer::Stats() const {
  // The texture figures leave out the capture cache, while the text figures include captures
  // because that cache is shared.
  return {frame_, texts_->rasterisations(), textures_->uploads(), texts_->size(), textures_->size()};
}

Vector2 SdlRenderer::WindowSize() const {
  // Headless, the logical screen stands in for the window, which agrees with the identity
  // letterbox given below.
  if (!window_) return screen_;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

int SdlRenderer::DisplayRefreshRate() const {
  if (!window_) return 0;
  SDL_DisplayMode mode{};
  // The window's own mode is asked first, then the current mode of the display it is on. Zero
  // means the rate is not known.
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) return mode.refresh_rate;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0) return mode.refresh_rate;
  return 0;
}

Letterbox SdlRenderer::WindowLetterbox() const {
  if (!window_) return {};
  Vector2 size = WindowSize();
  // Fitted in window coordinates, as mouse positions arrive in them, and not in the pixels
  // PaintWindow uses. For a 500 x 500 window backed by 1000 x 1000 pixels, a 1080 x 2400 screen
  // starts at 137.5 here and at 275 there.
  return Letterbox::Fit(size.x, size.y, screen_.x, screen_.y);
}

}  // namespace glendrow::platform
