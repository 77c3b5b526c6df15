/*
 * Draws a known scene, captures it to a PNG and checks both the file and the renderer's own copy
 * of the frame. CaptureScreenshot only registers a request; the next Draw carries it out, so a
 * test asks first, draws second and reads the file last. The cases cover a headless renderer, a
 * folder that does not exist, and a window smaller than the logical screen.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RenderFixture.h"
#include "platform/engine/Log.h"
#include "support/TempDir.h"

namespace glendrow::platform::test {
namespace {

// The PNG decoded back through SDL_image, as the gallery will load it.
PixelBuffer Decode(const std::filesystem::path& path) {
  // Stays empty if loading or converting fails, which ExpectScene then reports as a wrong width.
  PixelBuffer pixels;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (!loaded) return pixels;
  // Brings whatever format the loader chose to four bytes a pixel, in memory order red, green,
  // blue, alpha.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return pixels;
  pixels.width = rgba->w, pixels.height = rgba->h;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied one at a time because a surface's pitch may be larger than width * 4; the
    // padding must not get into the buffer.
    auto* row = static_cast<std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    pixels.rgba.insert(pixels.rgba.end(), row, row + rgba->w * 4);
  }
  SDL_FreeSurface(rgba);
  return pixels;
}

// Red fills the top-left quarter and green the bottom-right one, so a picture that is mirrored or
// upside down would not pass. The label lies clear of the points that ExpectScene samples.
std::vector<DrawCommand> Scene() {
  return {Quad({0, 0, 540, 960}, Color::Rgb(0xff0000)), Quad({540, 960, 540, 960}, Color::Rgb(0x00ff00)),
          Label({100, 1500, 800, 100}, "Gandras", {}, Color::White())};
}

void ExpectScene(const PixelBuffer& p) {
  // The size is asserted before pixels are sampled. A failing ASSERT ends only this helper, and
  // the calling test goes on.
  ASSERT_EQ(p.width, 1080);
  ASSERT_EQ(p.height, 1920);
  EXPECT_TRUE(At(p, 10, 10).Near({255, 0, 0}));
  EXPECT_TRUE(At(p, 1070, 1910).Near({0, 255, 0}));
  // Nothing is drawn in the top-right quarter, so the background shows there.
  EXPECT_TRUE(At(p, 1070, 10).Near({0, 0, 0}));
  EXPECT_EQ(p.rgba[3], 255) << "the screen is opaque";
}

// Bare names, in whatever order the file system gives them, so comparing with a list is reliable
// only for a single file.
std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) files.push_back(entry.path().filename());
  return files;
}

TEST(ScreenCapture, WritesPngOfTheFrameAtTheLogicalSize) {
  glendrow::test::TempDir dir;
  auto renderer = Headless(1080, 1920, false);
  ASSERT_TRUE(renderer);
  const auto path = dir.path() / "Screenshot01-02-2024-10-20-30.png";
  renderer->CaptureScreenshot(path.string());
  EXPECT_TRUE(renderer->WantsFrame()) << "a pending capture needs this frame drawn";
  renderer->Draw(ListOf(1080, 1920, Scene()));
  EXPECT_FALSE(renderer->WantsFrame());

  ExpectScene(Decode(path));
  EXPECT_EQ(FilesIn(dir.path()), std::vector<std::filesystem::path>{path.filename()}) << "no temporary left";
  ExpectScene(renderer->ReadLastFrame());
}

// A failed write is logged with the file's name and the request is dropped. Were it kept,
// WantsFrame would stay true and go on asking for frames.
TEST(ScreenCapture, UnwritableFolderLogsAndLeavesNothingPending) {
  LogCapture log;
  glendrow::test::TempDir dir;
  auto renderer = Headless(64, 64, false);
  ASSERT_TRUE(renderer);
  renderer->CaptureScreenshot((dir.path() / "missing" / "shot.png").string());
  renderer->Draw(ListOf(64, 64, {}));
  EXPECT_FALSE(renderer->WantsFrame());
  EXPECT_TRUE(log.Contains("shot.png"));
  // The writer must not create the missing folder by itself.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "missing"));
}

// The window path (the screen painted into the window at its size) on SDL's display-less video
// driver: the capture is of the logical screen, not of the smaller window.
TEST(ScreenCapture, WindowModeCapturesTheLogicalScreen) {
  glendrow::test::TempDir dir;
  auto renderer = DummyWindow();
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(renderer->headless());
  // True before any capture is asked for, unlike the headless renderer after its draw.
  EXPECT_TRUE(renderer->WantsFrame());
  // A quarter of the logical size each way, so a capture taken from the window would fail the 1080
  // x 1920 check.
  EXPECT_EQ(renderer->WindowSize(), (Vector2{270, 480}));
  const auto path = dir.path() / "window.png";
  renderer->CaptureScreenshot(path.string());
  renderer->Draw(ListOf(1080, 1920, Scene()));
  ExpectScene(Decode(path));
  ExpectScene(renderer->ReadLastFrame());
}

}  // namespace
}  // namespace glendrow::platform::test
