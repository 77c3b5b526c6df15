/*
 * Checks panning a camera by dragging a picture: the view follows the finger, stops at the limits,
 * glides on after a release and comes to rest. The fixture places the camera, the picture and the
 * controller, and Press and Release play a finger over several frames. Tests read the camera's
 * position in world units, so pixel drags are compared after division by 100, with the sign turned
 * round because the view moves against the finger.
 */
#include <gtest/gtest.h>

#include "platform/engine/PointerTestSupport.h"
#include "platform/engine/world2d/Camera.h"
#include "platform/engine/world2d/CameraPanController.h"
#include "platform/engine/world2d/SpriteRenderer.h"

namespace glendrow::test {
namespace {

using namespace platform;

// A 24 x 32 unit picture seen 100 screen pixels to the unit (a 10.8 x 19.2 unit view), the camera
// at its centre, panned by dragging the picture.
struct PanFixture : UiFixture {
  // The orthographic size is half the view's height, hence 9.6 for 19.2 units. The texture's 8
  // pixels are spread over the longer side, so for 24 x 32 the sprite is a 32 unit square; the
  // edges under test come from the limits and not from the sprite.
  explicit PanFixture(Vector2 pictureUnits = {24, 32}) {
    camera = &GameObject::Create("Main Camera").AddComponent<Camera>();
    camera->orthographicSize = 9.6f;
    camera->transform().SetPosition({pictureUnits.x / 2, pictureUnits.y / 2, -10});
    auto& picture = GameObject::Create("Picture");
    const auto texture = MemoryTexture::Solid(8, 8, 0x446633ff);
    picture.AddComponent<SpriteRenderer>().sprite =
        Sprite::Create(texture, {0, 0, 8, 8}, {0, 0}, 8 / std::max(pictureUnits.x, pictureUnits.y));
    picture.transform().SetLocalScale({1, 1, 1});
    pan = &picture.AddComponent<CameraPanController>();
    pan->camera = camera;
    pan->limits = {0, 0, pictureUnits.x, pictureUnits.y};
    Step(1.0 / 60);
  }
  Vector2 eye() const { return camera->transform().position().xy(); }
  // A finger pressed at the screen's centre, moved by `by` pixels (y up) in `steps` frames.
  void Press(Vector2 by, int steps = 4) {
    // The finger moves in equal parts, one per frame: -300 pixels in 4 steps is 75 a frame. Its
    // last position is kept so that Release lifts it there and adds no movement of its own.
    const Vector2 from{540, 960};
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(from + by * (static_cast<float>(i) / steps));
    finger = from + by;
  }
  void Release() { Up(finger); }

  Camera* camera = nullptr;
  CameraPanController* pan = nullptr;
  Vector2 finger;
};

// The eye stays half a view away from the edges: x from 5.4 to 24 - 5.4 = 18.6, y from 9.6 to 32 -
// 9.6 = 22.4. The frames after the release check that a glide keeps to the same range.
TEST(CameraPanController, ThePictureFollowsTheFingerWithinItsEdges) {
  struct Case {
    const char* name;
    Vector2 drag;  // screen pixels, y up
    Vector2 eye;   // world units, while the finger is still down
  } cases[] = {
      {"left by 300 px moves the view right by 3 units", {-300, 0}, {15, 16}},
      {"up by 250 px moves the view down", {0, 250}, {12, 13.5f}},
      {"far right stops at the left edge", {5000, 0}, {5.4f, 16}},
      {"far left stops at the right edge", {-5000, 0}, {18.6f, 16}},
      {"far down stops at the top edge", {0, -5000}, {12, 22.4f}},
      {"diagonal into a corner", {5000, 5000}, {5.4f, 9.6f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanFixture f;
    f.Press(c.drag);
    EXPECT_NEAR(f.eye().x, c.eye.x, 1e-3);
    EXPECT_NEAR(f.eye().y, c.eye.y, 1e-3);
    f.Release();
    f.Steps(200, 1.0 / 60);
    EXPECT_GE(f.eye().x, 5.4f - 1e-3);
    EXPECT_LE(f.eye().x, 18.6f + 1e-3);
    EXPECT_GE(f.eye().y, 9.6f - 1e-3);
    EXPECT_LE(f.eye().y, 22.4f + 1e-3);
  }
}

TEST(CameraPanController, AReleasedDragGlidesOnAndComesToRest) {
  PanFixture f;
  f.Press({-200, 0});
  const float atRelease = f.eye().x;
  f.Release();
  f.Steps(10, 1.0 / 60);
  const float gliding = f.eye().x;
  EXPECT_GT(gliding, atRelease) << "no inertia after the release";
  EXPECT_TRUE(f.engine.nextFrameRequested()) << "a paced loop would sleep mid-glide";
  f.Steps(300, 1.0 / 60);
  const float rest = f.eye().x;
  EXPECT_EQ(f.pan->velocity().magnitude(), 0);
  f.Steps(5, 1.0 / 60);
  EXPECT_EQ(f.eye().x, rest) << "still moving after coming to rest";
  EXPECT_FALSE(f.engine.nextFrameRequested());
  // The drag leaves the eye at x = 14, and 4 more units would be 18, short of the edge at 18.6.
  // The bound therefore tests the glide's own slowing and not the stop at the edge.
  EXPECT_LT(rest - atRelease, 4) << "a little inertia, not a fling across the picture";
}

TEST(CameraPanController, DisablingStopsAGlideAtOnceAndTakesNoDrags) {
  PanFixture f;
  f.Press({-200, 0});
  f.Release();
  f.Steps(2, 1.0 / 60);
  f.pan->SetEnabled(false);
  const Vector2 stopped = f.eye();
  f.Steps(30, 1.0 / 60);
  EXPECT_EQ(f.eye(), stopped);
  f.Press({-300, 0});
  f.Release();
  EXPECT_EQ(f.eye(), stopped);
  f.pan->SetEnabled(true);
  f.Steps(30, 1.0 / 60);
  EXPECT_EQ(f.eye(), stopped) << "the old glide came back";
}

// The view is 10.8 units wide and the picture 8, so x holds at the middle, 4, whatever the drag.
// The height of 40 still leaves room, and 300 pixels up take y from 20 to 17.
TEST(CameraPanController, AViewWiderThanThePictureStaysCentredOnIt) {
  PanFixture f({8, 40});
  f.Press({-500, 300});
  EXPECT_NEAR(f.eye().x, 4, 1e-3);
  EXPECT_NEAR(f.eye().y, 20 - 3, 1e-3);
}

}  // namespace
}  // namespace glendrow::test
