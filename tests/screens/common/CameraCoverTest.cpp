/*
 * Checks how a camera picture is placed to fill a view without distortion, first as numbers and
 * then as drawn pixels. The numeric tests call CameraCover::Place and compare size, turn,
 * mirroring and the cropped part of the picture with values worked out by hand. The drawing test
 * applies the placement to an image in a KitScene, renders the scene, reads the frame back and
 * looks for coloured marks by their bounding boxes. Apply must run on a built scene, and a further
 * frame must pass before the draw list is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitScene.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/render/SdlRenderer.h"
#include "screens/common/CameraCover.h"

namespace glendrow::test {
namespace {

using platform::Rect;
using platform::Vector2;
using screens::CameraCover;
using screens::CoverPlacement;

// The picture's pixels the image shows, per unit of its own rect: equal across and down when
// nothing is stretched.
float Stretch(const CoverPlacement& placed, Vector2 picture) {
  // In the first case 0.421875 * 640 / 1080 is 0.25 across and 1 * 480 / 1920 is 0.25 down, so the
  // ratio is 1.
  const float across = placed.uvRect.width * picture.x / placed.size.x;
  const float down = placed.uvRect.height * picture.y / placed.size.y;
  return across / down;
}

// The larger of the two side ratios sets the scale and the other side is cropped equally at both
// ends. For 640 x 480 in 1080 x 1920 the ratios are 1.6875 and 4; at 4 the view shows 1080 / 4 =
// 270 of the 640 columns, a uv width of 0.421875 starting at (1 - 0.421875) / 2 = 0.2890625.
TEST(CameraCoverTest, APictureCoversItsViewCroppedNeverStretched) {
  struct Case {
    const char* name;
    Vector2 view, picture;
    int angle;
    bool mirrored;
    // The size is given before the turn, so a quarter or three-quarter turn swaps the view's
    // sides: 1080 x 1920 becomes 1920 x 1080. The ratios are then 3 and 2.25, and 360 of the 480
    // rows are shown, a uv height of 0.75.
    Vector2 size;
    // The rotation is the negated angle, and mirroring is a vertical scale of -1 that leaves the
    // size and uv rect as they are.
    float rotation, verticalScale;
    Rect uv;
    // The proportions of the whole picture as seen after the turn, before cropping: 640 x 480
    // gives 4/3 upright and 3/4 on its side.
    float shownAspect;
  };
  const std::vector<Case> cases = {
      {"4:3 on a portrait phone",
       {1080, 1920},
       {640, 480},
       0,
       false,
       {1080, 1920},
       0,
       1,
       {0.2890625f, 0, 0.421875f, 1},
       4.f / 3},
      {"turned a quarter and mirrored",
       {1080, 1920},
       {640, 480},
       90,
       true,
       {1920, 1080},
       -90,
       -1,
       {0, 0.125f, 1, 0.75f},
       3.f / 4},
      {"turned three quarters",
       {1080, 1920},
       {640, 480},
       270,
       false,
       {1920, 1080},
       -270,
       1,
       {0, 0.125f, 1, 0.75f},
       3.f / 4},
      {"upside down keeps its sides",
       {1080, 1920},
       {640, 480},
       180,
       false,
       {1080, 1920},
       -180,
       1,
       {0.2890625f, 0, 0.421875f, 1},
       4.f / 3},
      {"portrait picture on a landscape screen",
       {1920, 1080},
       {480, 640},
       0,
       false,
       {1920, 1080},
       0,
       1,
       {0, 0.2890625f, 1, 0.421875f},
       3.f / 4},
      {"square on square", {800, 800}, {480, 480}, 0, false, {800, 800}, 0, 1, {0, 0, 1, 1}, 1},
      {"same shape, other size", {540, 960}, {1080, 1920}, 0, false, {540, 960}, 0, 1, {0, 0, 1, 1}, 0.5625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CoverPlacement placed = CameraCover::Place(c.view, c.picture, c.angle, c.mirrored);
    EXPECT_FLOAT_EQ(placed.size.x, c.size.x);
    EXPECT_FLOAT_EQ(placed.size.y, c.size.y);
    EXPECT_FLOAT_EQ(placed.rotation, c.rotation);
    EXPECT_FLOAT_EQ(placed.verticalScale, c.verticalScale);
    EXPECT_FLOAT_EQ(placed.uvRect.x, c.uv.x);
    EXPECT_FLOAT_EQ(placed.uvRect.y, c.uv.y);
    EXPECT_FLOAT_EQ(placed.uvRect.width, c.uv.width);
    EXPECT_FLOAT_EQ(placed.uvRect.height, c.uv.height);
    EXPECT_FLOAT_EQ(placed.shownAspect, c.shownAspect);
    EXPECT_NEAR(Stretch(placed, c.picture), 1, 1e-5) << "the picture keeps its proportions";
  }
}

// A picture of 0 x 0 has no proportions to keep, so the full uv rect is used. The angle still
// counts: at 90 the sides of the view are swapped.
TEST(CameraCoverTest, WithoutAPictureTheViewIsCoveredWhole) {
  const CoverPlacement placed = CameraCover::Place({1080, 1920}, {0, 0}, 90, false);
  EXPECT_EQ(placed.size, (Vector2{1920, 1080}));
  EXPECT_EQ(placed.uvRect, (Rect{0, 0, 1, 1}));
}

// A white 640 x 480 picture with a red 120 x 120 square in its middle and a blue mark in its
// top-left quarter, inside the part any of the cases below shows.
platform::PixelBuffer MarkedPicture() {
  // Four bytes per pixel, all 255, make opaque white; paint changes the first three and leaves
  // alpha alone.
  platform::PixelBuffer picture{640, 480, std::vector<std::uint8_t>(640 * 480 * 4, 255)};
  auto paint = [&picture](int x0, int y0, int size, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    for (int y = y0; y < y0 + size; ++y)
      for (int x = x0; x < x0 + size; ++x) {
        std::uint8_t* px = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
        px[0] = r, px[1] = g, px[2] = b;
      }
  };
  // Covers columns 260 to 379 and rows 180 to 299, centred in the picture, so it stays in the
  // middle under any turn or mirroring.
  paint(260, 180, 120, 255, 0, 0);
  // The tightest crops begin at column 185 (unturned) and at row 60 (quarter turn); the mark
  // begins at column 200 and row 80, inside both.
  paint(200, 80, 40, 0, 0, 255);
  return picture;
}

// The edges are inclusive, hence the + 1 in the sizes. The starting values let the first match set
// all four edges; with no match the width stays negative, which the tests catch by asserting that
// it is above 0.
struct Found {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
  platform::Vector2 centre() const { return {(left + right) / 2.f, (top + bottom) / 2.f}; }
};

// Returns the box around every matching pixel in the frame, whether or not the pixels touch each
// other.
Found PixelsOf(const platform::PixelBuffer& frame, bool (*match)(const std::uint8_t*)) {
  Found found;
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      if (!match(&frame.rgba[(std::size_t(y) * frame.width + x) * 4])) continue;
      found.left = std::min(found.left, x), found.right = std::max(found.right, x);
      found.top = std::min(found.top, y), found.bottom = std::max(found.bottom, y);
    }
  return found;
}

// Placed, drawn by the real renderer and read back: the square stays square at the covering
// scale, and the mark lands where the turn and mirror put the picture's top-left quarter.
TEST(CameraCoverTest, ThePictureDrawnCoversTheScreenTurnedAndMirroredInProportion) {
  struct Case {
    int angle;
    bool mirrored;
    float scale;             // screen pixels per picture pixel
    bool markLeft, markTop;  // where the picture's top-left quarter lands on screen
  };
  // The scales are those of the placement test: 4 upright or upside down, 3 on its side. A turn of
  // 90 is clockwise, taking the top-left quarter to the top right; mirroring flips top and bottom,
  // so the mark ends at the bottom left.
  const std::vector<Case> cases = {
      {0, false, 4, true, true},    {90, false, 3, false, true}, {180, false, 4, false, false},
      {270, false, 3, true, false}, {0, true, 4, true, false},
  };
  auto renderer = [] {
    platform::SdlRendererSettings settings;
    // The same size as the screen KitScene sets, so one canvas pixel is one frame pixel and the
    // limits below can be given in pixels.
    settings.width = 1080, settings.height = 1920;
    settings.headless = true;
    settings.renderEveryFrame = true;
    return platform::SdlRenderer::Create(settings);
  }();
  ASSERT_NE(renderer, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE("turned " + std::to_string(c.angle) + (c.mirrored ? ", mirrored" : ""));
    KitScene kit;
    platform::RawImage* image = nullptr;
    kit.Build([&image] {
      auto& canvas = platform::GameObject::CreateUI("Canvas");
      canvas.AddComponent<platform::Canvas>();
      image = &platform::GameObject::CreateUI("Picture", &canvas).AddComponent<platform::RawImage>();
      image->texture = std::make_shared<platform::MemoryTexture>(MarkedPicture());
    });
    CameraCover::Apply(*image, c.angle, c.mirrored);
    // Gives the layout hook a run after Apply has changed the image, before the draw list is built
    // from it.
    kit.Frames(1);
    platform::DrawList list;
    platform::UiDrawListBuilder::Build(list);
    ASSERT_TRUE(renderer->Draw(list));
    const platform::PixelBuffer frame = renderer->ReadLastFrame();
    ASSERT_EQ(frame.width, 1080);

    // The limits leave room for slightly blended colours while keeping red, blue and white apart.
    const Found square =
        PixelsOf(frame, [](const std::uint8_t* p) { return p[0] > 200 && p[1] < 60 && p[2] < 60; });
    ASSERT_GT(square.width(), 0);
    EXPECT_NEAR(float(square.width()) / float(square.height()), 1, 0.02)
        << square.width() << " x " << square.height();
    // 120 picture pixels become 480 at scale 4 and 360 at scale 3; the 3 pixels of tolerance allow
    // for the edges.
    EXPECT_NEAR(square.width(), 120 * c.scale, 3);
    const Found mark =
        PixelsOf(frame, [](const std::uint8_t* p) { return p[0] < 60 && p[1] < 60 && p[2] > 200; });
    ASSERT_GT(mark.width(), 0) << "the mark is in the part shown";
    // 540 and 960 are the middle of the frame. Unturned, the mark's centre at column 220 lands at
    // (220 - 185) * 4 = 140, in the left half.
    EXPECT_EQ(mark.centre().x < 540, c.markLeft);
    EXPECT_EQ(mark.centre().y < 960, c.markTop);
    const Found white =
        PixelsOf(frame, [](const std::uint8_t* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
    EXPECT_EQ(white.left, 0) << "the picture reaches every edge";
    EXPECT_EQ(white.top, 0);
    EXPECT_EQ(white.right, 1079);
    EXPECT_EQ(white.bottom, 1919);
  }
}

}  // namespace
}  // namespace glendrow::test
