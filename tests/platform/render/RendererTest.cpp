/*
 * Draws short command lists with a headless renderer and checks the resulting pixels and the
 * renderer's counters. The table of pixel cases runs through one parameterised test, which builds
 * the commands, draws them on a 200 x 200 screen and probes chosen points. The remaining tests
 * draw several times with one renderer, because they check what it keeps between frames: text
 * rasters and uploaded textures, told apart by how far the counters in Stats have moved.
 */
#include <gtest/gtest.h>

#include <functional>

#include "RenderFixture.h"

namespace glendrow::platform::test {
namespace {

// Packed with alpha in the lowest byte for MakeTexture; the Rgb values below have no alpha because
// At drops it when reading a frame.
constexpr std::uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff;
const Rgb kBlack{0, 0, 0}, kRedRgb{255, 0, 0}, kGreenRgb{0, 255, 0}, kBlueRgb{0, 0, 255},
    kWhite{255, 255, 255};

// Left half red, right half green: shows which way a picture was mirrored or turned.
std::shared_ptr<MemoryTexture> RedGreen() {
  return MakeTexture(2, 1, {kRed, kGreen});
}

// Native size 4 x 2 but only 2 x 1 pixels held, as photos decoded for display are.
class ReducedTexture : public Texture {
 public:
  // The base class is told the native size while the buffer holds half of it each way. The shared
  // pointer keeps that buffer alive after the temporary texture from RedGreen is gone.
  ReducedTexture() : Texture(4, 2), pixels_(RedGreen()->Pixels()) {}
  std::shared_ptr<const PixelBuffer> Pixels() const override { return pixels_; }

 private:
  std::shared_ptr<const PixelBuffer> pixels_;
};

// A point in frame pixels, compared with Near's default tolerance of 2 per channel, which absorbs
// rounding in blends.
struct Probe {
  int x, y;
  Rgb expected;
};

// The commands come from a function, so textures are made when a case runs and not while the
// static table is being initialised.
struct PixelCase {
  const char* name;
  std::function<std::vector<DrawCommand>()> commands;
  std::vector<Probe> probes;
};

// Works on its own copy, so a changed command can be written inline in a list.
DrawCommand With(DrawCommand c, const std::function<void(DrawCommand&)>& change) {
  change(c);
  return c;
}

const PixelCase kPixelCases[] = {
    {"SolidQuadsEdgesExact",
     [] {
       // A quad at 10 with size 50 covers pixels 10 to 59, so 60 must already be black.
       return std::vector{Quad({10, 10, 50, 50}, Color::Rgb(0xff0000)),
                          Quad({100, 10, 50, 50}, Color::Rgb(0x00ff00))};
     },
     {{10, 10, kRedRgb},
      {59, 59, kRedRgb},
      {60, 60, kBlack},
      {9, 10, kBlack},
      {120, 20, kGreenRgb},
      {80, 20, kBlack}}},
    {"LaterCommandsCoverEarlierAndAlphaBlends",
     [] {
       // Half of red over blue gives about 255 * 0.5 = 128 red and leaves 127 blue.
       return std::vector{Quad({0, 0, 200, 200}, Color::Rgb(0x0000ff)),
                          Quad({0, 0, 100, 100}, Color::Rgb(0xff0000, 0.5f))};
     },
     {{50, 50, {128, 0, 127}}, {150, 150, kBlueRgb}}},
    {"ClipLimitsDrawing",
     [] {
       // The last quad has no clip and lies outside both earlier ones, so it shows only if a
       // command's clip ends with that command.
       return std::vector{With(Quad({0, 0, 200, 200}, Color::White()),
                               [](auto& c) {
                                 c.clip = Rect{50, 50, 20, 20};
                               }),
                          With(Quad({0, 0, 200, 200}, Color::Rgb(0x00ff00)),
                               [](auto& c) {
                                 c.clip = Rect{150, 150, 10, 10};
                               }),
                          Quad({0, 190, 10, 10}, Color::Rgb(0xff0000))};
     },
     {{50, 50, kWhite},
      {69, 69, kWhite},
      {49, 60, kBlack},
      {70, 60, kBlack},
      {60, 70, kBlack},
      {155, 155, kGreenRgb},
      {60, 60, kWhite},
      {145, 155, kBlack},
      {5, 195, kRedRgb}}},
    {"EmptyClipDrawsNothing",
     [] {
       // A clip of zero width is still a clip. White here would mean it had been taken for no clip
       // at all.
       return std::vector{With(Quad({0, 0, 200, 200}, Color::White()), [](auto& c) {
         c.clip = Rect{50, 50, 0, 20};
       })};
     },
     {{50, 50, kBlack}, {100, 100, kBlack}}},
    {"TextureStretchedToRect",
     [] {
       // The two texels meet at x = 50, so the probes at 25 and 75 stay clear of any filtering
       // along the seam.
       return std::vector{Quad({0, 0, 100, 50}, Color::White(), RedGreen())};
     },
     {{25, 25, kRedRgb}, {75, 25, kGreenRgb}, {150, 25, kBlack}}},
    {"FlipXMirrors",
     [] {
       return std::vector{
           With(Quad({0, 0, 100, 50}, Color::White(), RedGreen()), [](auto& c) { c.flipX = true; })};
     },
     {{25, 25, kGreenRgb}, {75, 25, kRedRgb}}},
    {"FlipYMirrorsVertically",
     [] {
       return std::vector{With(Quad({0, 0, 50, 100}, Color::White(), MakeTexture(1, 2, {kRed, kBlue})),
                               [](auto& c) { c.flipY = true; })};
     },
     {{25, 25, kBlueRgb}, {25, 75, kRedRgb}}},
    {"Rotation90TurnsClockwiseAboutCentre",
     [] {
       // The quad spans 50 to 150 by 75 to 125, centred on (100, 100). Turned, it spans 75 to 125
       // by 50 to 150 with its red left end on top, so (65, 100), inside the unturned rect, must
       // be black.
       return std::vector{
           With(Quad({50, 75, 100, 50}, Color::White(), RedGreen()), [](auto& c) { c.rotation = 90; })};
     },
     {{100, 60, kRedRgb}, {100, 140, kGreenRgb}, {65, 100, kBlack}, {135, 100, kBlack}}},
    {"RotatedSolidQuad",
     [] {
       return std::vector{With(Quad({50, 90, 100, 20}, Color::White()), [](auto& c) { c.rotation = 90; })};
     },
     {{100, 60, kWhite}, {100, 140, kWhite}, {60, 100, kBlack}, {140, 100, kBlack}}},
    {"SourceRectPicksPart",
     [] {
       // Probes near both corners show that the one green texel fills the quad with no red
       // bleeding in from its neighbour.
       return std::vector{With(Quad({0, 0, 100, 100}, Color::White(), RedGreen()), [](auto& c) {
         c.source = Rect{1, 0, 1, 1};
       })};
     },
     {{10, 10, kGreenRgb}, {90, 90, kGreenRgb}}},
    {"SourceRectInNativePixelsOfReducedTexture",
     [] {
       // The source is given in the native 4 x 2 size, so x = 2 has to be halved to held pixel 1,
       // the green one. Read as held pixels it would start past the end of the 2-pixel row.
       return std::vector{
           With(Quad({0, 0, 100, 100}, Color::White(), std::make_shared<ReducedTexture>()), [](auto& c) {
             c.source = Rect{2, 0, 2, 2};
           })};
     },
     {{10, 10, kGreenRgb}, {90, 90, kGreenRgb}}},
    {"TintMultipliesTexture",
     [] {
       return std::vector{Quad({0, 0, 100, 100}, Color::Rgb(0x00ff00), MakeTexture(1, 1, {0xffffffff}))};
     },
     {{50, 50, kGreenRgb}}},
    {"TextureAlphaAndFadeBlend",
     [] {
       // The left texel has red in it but zero alpha, so the blue stays. The right texel's 0x80
       // alpha and the last quad's 0.5 colour alpha reach the same half blend by different routes.
       return std::vector{Quad({0, 0, 200, 200}, Color::Rgb(0x0000ff)),
                          Quad({0, 0, 100, 100}, Color::White(), MakeTexture(2, 1, {0xff000000, 0xff000080})),
                          Quad({100, 100, 100, 100}, {1, 1, 1, 0.5f}, MakeTexture(1, 1, {kRed}))};
     },
     {{25, 50, kBlueRgb}, {75, 50, {128, 0, 127}}, {150, 150, {128, 0, 127}}}},
};

// GoogleTest finds this by argument lookup and prints the case name instead of the struct's raw
// bytes.
void PrintTo(const PixelCase& c, std::ostream* os) {
  *os << c.name;
}

class PixelTest : public ::testing::TestWithParam<PixelCase> {};

TEST_P(PixelTest, DrawsExpectedPixels) {
  auto renderer = Headless(200, 200);
  ASSERT_TRUE(renderer);
  renderer->Draw(ListOf(200, 200, GetParam().commands()));
  PixelBuffer frame = renderer->ReadLastFrame();
  // At indexes the buffer without a bounds check, so a frame that was not read must stop the test
  // before the probes.
  ASSERT_EQ(frame.width, 200);
  for (const Probe& p : GetParam().probes) {
    Rgb got = At(frame, p.x, p.y);
    EXPECT_TRUE(got.Near(p.expected))
        << "at " << p.x << "," << p.y << " got " << got << " want " << p.expected;
  }
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Renderer, PixelTest, ::testing::ValuesIn(kPixelCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RendererFrames, HeadlessDrawsOnlyWantedFrames) {
  // With renderEveryFrame off, a Draw nobody asked for is skipped: it counts no frame and leaves
  // nothing to read back.
  auto renderer = Headless(50, 50, false);
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(renderer->WantsFrame());
  renderer->Draw(ListOf(50, 50, {Quad({0, 0, 50, 50}, Color::White())}));
  EXPECT_EQ(renderer->Stats().frames, 0u);
  EXPECT_TRUE(renderer->ReadLastFrame().rgba.empty());
}

TEST(RendererCaches, TextRasterisedOnceWhileUnchanged) {
  auto renderer = Headless(300, 100);
  ASSERT_TRUE(renderer);
  TextStyle style;
  style.fontSize = 20;
  // The colour applies to the first label only; the second stays white, so each call below changes
  // one thing at a time.
  auto frame = [&](const std::string& second, Color color) {
    renderer->Draw(
        ListOf(300, 100,
               {Label({0, 0, 300, 50}, "Paukščiai", style, color), Label({0, 50, 300, 50}, second, style)}));
  };
  frame("Maršrutai", Color::White());
  EXPECT_EQ(renderer->Stats().textRasterisations, 2);
  frame("Maršrutai", {1, 1, 1, 0.5f});  // a fade draws the same raster
  EXPECT_EQ(renderer->Stats().textRasterisations, 2);
  EXPECT_TRUE(At(renderer->ReadLastFrame(), 0, 0).Near(kBlack)) << "text left of its glyphs stays clear";
  frame("Objektai", Color::White());
  EXPECT_EQ(renderer->Stats().textRasterisations, 3);
  // Only the first label's red, green and blue change, so one raster is added. Together with the
  // fade above, this shows that a raster depends on the colour but not on its alpha.
  frame("Objektai", Color::Rgb(0xff0000));
  EXPECT_EQ(renderer->Stats().textRasterisations, 4);
}

TEST(RendererCaches, TextureUploadedOncePerVersionAndDroppedWithIt) {
  auto renderer = Headless(20, 20);
  ASSERT_TRUE(renderer);
  auto texture = MakeTexture(1, 1, {kRed});
  // The command list dies when the call returns, so between draws the test's own pointer is the
  // only one it holds to the texture.
  auto draw = [&] {
    std::vector<DrawCommand> commands;
    if (texture) commands.push_back(Quad({0, 0, 20, 20}, Color::White(), texture));
    renderer->Draw(ListOf(20, 20, commands));
  };
  draw();
  draw();
  EXPECT_EQ(renderer->Stats().textureUploads, 1);
  EXPECT_TRUE(At(renderer->ReadLastFrame(), 5, 5).Near(kRedRgb));

  // The object is the same but its contents are new, so it is uploaded again in place of the old
  // copy and the cache still counts one texture.
  texture->Replace(PixelBuffer{1, 1, {0, 255, 0, 255}});
  draw();
  EXPECT_EQ(renderer->Stats().textureUploads, 2);
  EXPECT_TRUE(At(renderer->ReadLastFrame(), 5, 5).Near(kGreenRgb));
  EXPECT_EQ(renderer->Stats().cachedTextures, 1u);

  // Releases the test's last reference. The cached copy is checked after another draw, even though
  // that list is empty.
  texture.reset();
  draw();
  EXPECT_EQ(renderer->Stats().cachedTextures, 0u);
}

// A picture drawn well below its size is uploaded at the size drawn and still shows what it holds;
// drawn at full size later it is uploaded once more from all its pixels, so its edges stay sharp.
TEST(RendererCaches, TextureDrawnSmallIsUploadedAtItsDrawnSizeAndAgainWhenDrawnLarger) {
  auto renderer = Headless(200, 100);
  ASSERT_TRUE(renderer);
  PixelBuffer halves{200, 100, {}};
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x)
      halves.rgba.insert(halves.rgba.end(),
                         {std::uint8_t(x < 100 ? 255 : 0), std::uint8_t(x < 100 ? 0 : 255), 0, 255});
  auto texture = std::make_shared<MemoryTexture>(std::move(halves));
  auto draw = [&](float width, float height) {
    renderer->Draw(ListOf(200, 100, {Quad({0, 0, width, height}, Color::White(), texture)}));
    return renderer->ReadLastFrame();
  };
  // The picture is copied out here, so it still shows the first draw when probed after the second.
  // At a fifth of the size the colours meet at x = 20, well away from both probes.
  PixelBuffer small = draw(40, 20);
  draw(40, 20);
  EXPECT_EQ(renderer->Stats().textureUploads, 1);
  EXPECT_TRUE(At(small, 5, 10).Near(kRedRgb)) << At(small, 5, 10);
  EXPECT_TRUE(At(small, 35, 10).Near(kGreenRgb)) << At(small, 35, 10);

  // Pixels 99 and 100 lie on either side of the seam, and the tolerance of 2 leaves no room for
  // colours blended across it.
  PixelBuffer large = draw(200, 100);
  EXPECT_EQ(renderer->Stats().textureUploads, 2);
  EXPECT_TRUE(At(large, 99, 50).Near(kRedRgb)) << At(large, 99, 50);
  EXPECT_TRUE(At(large, 100, 50).Near(kGreenRgb)) << At(large, 100, 50);
  draw(40, 20);
  EXPECT_EQ(renderer->Stats().textureUploads, 2) << "a copy of all the pixels serves the small size too";
}

TEST(RendererCaches, TextureWithoutPixelsDrawsNothing) {
  auto renderer = Headless(20, 20);
  ASSERT_TRUE(renderer);
  // A texture with no pixels is not the same as no texture: a null one would fill the quad with
  // white, while this must leave the background.
  renderer->Draw(
      ListOf(20, 20, {Quad({0, 0, 20, 20}, Color::White(), std::make_shared<MemoryTexture>(PixelBuffer{}))}));
  EXPECT_TRUE(At(renderer->ReadLastFrame(), 5, 5).Near(kBlack));
}

}  // namespace
}  // namespace glendrow::platform::test
