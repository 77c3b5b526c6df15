#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "RenderFixture.h"
#include "platform/services/images/ImageCodec.h"
#include "support/TempDir.h"

namespace glendrow::platform::test {
namespace {

// Edges on multiples of 4, so that a window of a quarter of the screen's size shows each exactly.
std::vector<DrawCommand> Blocks() {
  DrawCommand clipped = Quad({0, 400, 1080, 400}, Color::Rgb(0x00ff00));
  clipped.clip = Rect{200, 500, 400, 120};
  return {Quad({-400, -400, 800, 800}, Color::Rgb(0xff0000)),  // reaches past the screen's corner
          Quad({100, 100, 600, 200}, Color::Rgb(0x0000ff, 0.5f)), clipped,
          Quad({1000, 1800, 400, 400}, Color::White())};
}

DrawList BlocksOn(Color background) {
  DrawList list = ListOf(1080, 1920, Blocks());
  list.background = background;
  return list;
}

// Each window pixel is the screen pixel at the centre of the 4 x 4 it covers.
TEST(WindowPaint, TheScreenIsPaintedAtTheWindowsSize) {
  auto window = DummyWindow("Quarter");
  auto headless = Headless(1080, 1920);
  ASSERT_TRUE(window && headless);
  const DrawList list = BlocksOn(Color::Rgb(0x202020));
  ASSERT_TRUE(window->Draw(list));
  headless->Draw(list);
  const PixelBuffer shown = WindowPixels("Quarter"), screen = headless->ReadLastFrame();
  ASSERT_EQ(shown.width, 270);
  ASSERT_EQ(shown.height, 480);
  int wrong = 0;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x)
      if (!At(shown, x, y).Near(At(screen, 4 * x + 2, 4 * y + 2)) && ++wrong <= 5)
        ADD_FAILURE() << "at " << x << "," << y << ": " << At(shown, x, y) << " for "
                      << At(screen, 4 * x + 2, 4 * y + 2);
  EXPECT_EQ(wrong, 0);
}

// A window of another shape shows the whole screen centred, bars black; what reaches past the
// screen's edge stays off the bars.
TEST(WindowPaint, AWindowOfAnotherShapeHasBlackBars) {
  auto renderer = DummyWindow("Wide");
  ASSERT_TRUE(renderer);
  SDL_Window* window = WindowTitled("Wide");
  ASSERT_TRUE(window);
  SDL_SetWindowSize(window, 400, 480);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  DrawList list = ListOf(1080, 1920, {Quad({-1000, -1000, 3080, 3920}, Color::Rgb(0xff0000))});
  DrawCommand clippedPast = Quad({-1000, 1900, 3080, 20}, Color::Rgb(0x00ff00));
  clippedPast.clip = Rect{-1000, 1900, 3080, 20};
  list.commands.push_back(clippedPast);
  ASSERT_TRUE(renderer->Draw(list));
  const Letterbox box = renderer->WindowLetterbox();
  EXPECT_EQ(box.x, 65);
  EXPECT_EQ(box.scale, 0.25f);
  const PixelBuffer shown = WindowPixels("Wide");
  ASSERT_EQ(shown.width, 400);
  for (int y : {0, 240, 479}) {
    EXPECT_TRUE(At(shown, 64, y).Near({0, 0, 0})) << "left bar at " << y << ": " << At(shown, 64, y);
    EXPECT_TRUE(At(shown, 335, y).Near({0, 0, 0})) << "right bar at " << y << ": " << At(shown, 335, y);
  }
  EXPECT_TRUE(At(shown, 65, 0).Near({255, 0, 0})) << At(shown, 65, 0);
  EXPECT_TRUE(At(shown, 334, 470).Near({255, 0, 0})) << At(shown, 334, 470);
  EXPECT_TRUE(At(shown, 65, 479).Near({0, 255, 0})) << At(shown, 65, 479);
  EXPECT_TRUE(At(shown, 334, 479).Near({0, 255, 0})) << At(shown, 334, 479);
}

// A white disc on a clear square, its edge smoothed over a pixel, as round shapes are drawn.
std::shared_ptr<MemoryTexture> Disc(int size) {
  PixelBuffer p{size, size, {}};
  const float r = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
      p.rgba.insert(p.rgba.end(), {255, 255, 255, std::uint8_t(std::clamp(r - d, 0.f, 1.f) * 255)});
    }
  return std::make_shared<MemoryTexture>(std::move(p));
}

struct ShapeCase {
  const char* name;
  std::function<DrawCommand()> command;
};

const ShapeCase kShapeCases[] = {
    {"WrappedCentredText",
     [] {
       TextStyle style;
       style.fontSize = 60;
       style.alignH = TextAlignH::Center;
       style.alignV = TextAlignV::Middle;
       return Label({100, 400, 880, 600}, "Baltasis gandras suka lizdus ant stogų ir stulpų", style);
     }},
    {"RoundShape",
     [] {
       return Quad({401, 803, 250, 250}, Color::White(), Disc(128));
     }},
    {"Hairline",
     [] {
       return Quad({101, 1201, 877, 1}, Color::White());
     }},
    {"OddlyPlacedQuad",
     [] {
       return Quad({13.5f, 7.25f, 101.5f, 33}, Color::White());
     }},
    {"TurnedQuad",
     [] {
       DrawCommand c = Quad({300, 1500, 400, 100}, Color::White());
       c.rotation = 45;
       return c;
     }},
    {"ClippedText",
     [] {
       DrawCommand c = Label({100, 100, 900, 200}, "Paukščiai ir jų buveinės");
       c.clip = Rect{150, 90, 301, 120};
       return c;
     }},
};

void PrintTo(const ShapeCase& c, std::ostream* os) {
  *os << c.name;
}

class WindowShapes : public ::testing::TestWithParam<ShapeCase> {};

// Each shape lands in the window where the screen puts it, within a pixel or two of its place at
// a quarter of the size; text is rasterised for the window's pixels, not shrunk from the screen's.
TEST_P(WindowShapes, LandWhereTheScreenPutsThem) {
  const DrawList list = ListOf(1080, 1920, {GetParam().command()});
  auto window = DummyWindow(GetParam().name);
  auto headless = Headless(1080, 1920);
  ASSERT_TRUE(window && headless);
  ASSERT_TRUE(window->Draw(list));
  headless->Draw(list);
  const Box shown = LitBox(WindowPixels(GetParam().name)), screen = LitBox(headless->ReadLastFrame());
  ASSERT_FALSE(shown.empty());
  ASSERT_FALSE(screen.empty());
  EXPECT_NEAR(shown.x0, screen.x0 / 4.f, 1.5f);
  EXPECT_NEAR(shown.y0, screen.y0 / 4.f, 1.5f);
  EXPECT_NEAR(shown.x1, screen.x1 / 4.f, 1.5f);
  EXPECT_NEAR(shown.y1, screen.y1 / 4.f, 1.5f);
}

INSTANTIATE_TEST_SUITE_P(WindowPaint, WindowShapes, ::testing::ValuesIn(kShapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A photo-like picture with detail in every pixel, so that any scaling shows.
std::shared_ptr<MemoryTexture> Detailed(int width, int height) {
  PixelBuffer p{width, height, {}};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      p.rgba.insert(p.rgba.end(), {std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t((x ^ y) * 3), 255});
  return std::make_shared<MemoryTexture>(std::move(p));
}

std::vector<DrawCommand> Mixed(const std::shared_ptr<MemoryTexture>& photo) {
  DrawCommand turned = Quad({600, 200, 300, 150}, Color::White(), photo);
  turned.rotation = 30;
  DrawCommand clippedText = Label({50, 1500, 900, 200}, "Paukščiai ir jų buveinės", {}, Color::Rgb(0xffff00));
  clippedText.clip = Rect{50, 1500, 300, 30};
  TextStyle centred;
  centred.fontSize = 53;
  centred.alignH = TextAlignH::Center;
  return {Quad({0, 0, 1080, 1920}, Color::Rgb(0x123456)),
          Quad({40, 60, 333, 217}, Color::White(), photo),  // drawn below its size: fitted
          turned,
          Quad({20.5f, 900.25f, 1000.5f, 3.5f}, Color::Rgb(0xff8800, 0.6f)),
          Label({10, 1000, 1060, 300}, "Gandras – didelis paukštis, kurio žiemojimo vietos yra Afrikoje",
                centred),
          clippedText};
}

// A capture in a window is of the screen at its own size, pixel for pixel what headless paints,
// though the window shows the same pictures fitted to its far smaller size.
TEST(WindowPaint, AScreenshotInAWindowIsTheHeadlessPicture) {
  glendrow::test::TempDir dir;
  auto photo = Detailed(800, 600);
  const DrawList list = ListOf(1080, 1920, Mixed(photo));
  auto window = DummyWindow("Shot");
  auto headless = Headless(1080, 1920, false);
  ASSERT_TRUE(window && headless);
  ASSERT_TRUE(window->Draw(list));
  window->CaptureScreenshot((dir.path() / "window.png").string());
  ASSERT_TRUE(window->Draw(list));
  headless->CaptureScreenshot((dir.path() / "headless.png").string());
  headless->Draw(list);

  const PixelBuffer fromWindow = *ImageCodec::DecodeFile((dir.path() / "window.png").string())->Pixels();
  const PixelBuffer fromHeadless = *ImageCodec::DecodeFile((dir.path() / "headless.png").string())->Pixels();
  ASSERT_EQ(fromWindow.width, 1080);
  ASSERT_EQ(fromWindow.height, 1920);
  EXPECT_TRUE(fromWindow.rgba == fromHeadless.rgba) << "the two pictures differ";

  // Read back later, it is the frame drawn last, not the one captured.
  const DrawList next = ListOf(1080, 1920, {Quad({0, 0, 100, 100}, Color::Rgb(0x00ff00))});
  ASSERT_TRUE(window->Draw(next));
  const PixelBuffer last = window->ReadLastFrame();
  ASSERT_EQ(last.width, 1080);
  EXPECT_TRUE(At(last, 50, 50).Near({0, 255, 0}));
  EXPECT_TRUE(At(last, 500, 500).Near({0, 0, 0}));
}

}  // namespace
}  // namespace glendrow::platform::test
