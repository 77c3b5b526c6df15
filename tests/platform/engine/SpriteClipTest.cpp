#include <gtest/gtest.h>

#include "platform/engine/DrawList.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/world2d/Camera.h"
#include "platform/engine/world2d/SpriteRenderer.h"

namespace glendrow::test {
namespace {

using namespace platform;

void ExpectRect(Rect actual, Rect expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 0.5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.5f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.5f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.5f) << what;
}

// Sprites 100 texture pixels high at 100 a unit, seen 100 screen pixels to the unit on a
// 1080 x 1920 screen: what reaches past the screen is cut off the draw command, and the source
// follows the cut (from the other end when mirrored).
TEST(SpriteClip, ASpriteLargerThanTheScreenIsDrawnOnlyWhereItIsSeen) {
  struct Case {
    const char* name;
    float width;  // texture pixels
    float x;      // the sprite's centre, world units from the camera
    bool flipX;
    bool drawn;
    Rect rect, source;
  } cases[] = {
      {"wider than the screen on both sides", 4000, 5, false, true, {0, 910, 1080, 100}, {960, 0, 1080, 100}},
      {"mirrored: the source is cut from the other end",
       4000,
       5,
       true,
       true,
       {0, 910, 1080, 100},
       {1960, 0, 1080, 100}},
      {"inside the screen: untouched", 400, 0, false, true, {340, 910, 400, 100}, {0, 0, 400, 100}},
      {"wholly off the screen: not drawn", 4000, 40, false, false, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EngineFixture f;
    Canvas::SetScreenSize(1080, 1920);
    auto& camera = GameObject::Create("Main Camera").AddComponent<Camera>();
    camera.orthographicSize = 9.6f;
    camera.transform().SetPosition({0, 0, -10});
    auto& object = GameObject::Create("Sprite");
    object.transform().SetPosition({c.x, 0, 0});
    auto& renderer = object.AddComponent<SpriteRenderer>();
    const int width = static_cast<int>(c.width);
    renderer.sprite =
        Sprite::Create(MemoryTexture::Solid(width, 100, 0x224466ff), {0, 0, c.width, 100}, {0.5f, 0.5f});
    renderer.flipX = c.flipX;
    DrawList list;
    renderer.Draw(camera, list);
    ASSERT_EQ(list.commands.size(), c.drawn ? 1u : 0u);
    if (!c.drawn) continue;
    ExpectRect(list.commands[0].rect, c.rect, "rect");
    ExpectRect(*list.commands[0].source, c.source, "source");
  }
}

}  // namespace
}  // namespace glendrow::test
