#include <gtest/gtest.h>

#include <string>
#include <vector>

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
  const float across = placed.uvRect.width * picture.x / placed.size.x;
  const float down = placed.uvRect.height * picture.y / placed.size.y;
  return across / down;
}

TEST(CameraCoverTest, APictureCoversItsViewCroppedNeverStretched) {
  struct Case {
    const char* name;
    Vector2 view, picture;
    int angle;
    bool mirrored;
    Vector2 size;
    float rotation, verticalScale;
    Rect uv;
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

TEST(CameraCoverTest, WithoutAPictureTheViewIsCoveredWhole) {
  const CoverPlacement placed = CameraCover::Place({1080, 1920}, {0, 0}, 90, false);
  EXPECT_EQ(placed.size, (Vector2{1920, 1080}));
  EXPECT_EQ(placed.uvRect, (Rect{0, 0, 1, 1}));
}

}  // namespace
}  // namespace glendrow::test
