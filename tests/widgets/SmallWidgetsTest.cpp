/*
 * Covers three small widgets: a circle that turns in steps, a layer that follows the camera, and
 * an error popup. The first two are driven by moving a manual clock and running engine frames,
 * while the popup is called directly and must react without a frame. The circle's tests also count
 * the engine's tasks, because its turning task has to end when it is hidden.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Text.h"
#include "widgets/ErrorMessageControls.h"
#include "widgets/LoadingCircle.h"
#include "widgets/Parallax.h"

namespace glendrow::widgets {
namespace {

using namespace platform;

struct WidgetFixture {
  // Declared before the engine that is given it, so that it outlives the engine.
  ManualClock clock;
  Engine engine{clock};
  void Step(double dt) {
    clock.Advance(dt);
    engine.Frame();
  }
};

// Steps of 1/8 s keep the clock's sums exact, so the step count per frame is not left to rounding.
constexpr double kDelay = 0.125;

// Made hidden and set up before it is first shown, as a scene builder does.
LoadingCircle& MakeCircle(GameObject* parent, Vector3 step) {
  GameObject& circle = GameObject::CreateUI("Circle", parent);
  // The circle turns once as soon as it is shown, so it stays hidden until its delay and step are
  // set.
  circle.SetActive(false);
  auto& widget = circle.AddComponent<LoadingCircle>();
  widget.rotateDelay = float(kDelay);
  widget.rotationValue = step;
  circle.SetActive(true);
  return widget;
}

TEST(LoadingCircleTest, TurnsOneStepPerDelayWhileShownAndKeepsItsTurnWhenHidden) {
  WidgetFixture f;
  GameObject& parent = GameObject::CreateUI("Popup");
  GameObject& circle = MakeCircle(&parent, {0, 0, -30}).gameObject();
  // The first step is taken when the widget is shown; then one per delay.
  EXPECT_FLOAT_EQ(circle.transform().localRotation(), -30);
  // Showing the circle took the first step of -30, so eleven more make -360. The angle is not
  // wrapped back to 0.
  for (int step = 2; step <= 12; ++step) f.Step(kDelay);
  EXPECT_FLOAT_EQ(circle.transform().localRotation(), -360) << "twelve steps a full turn";
  f.Step(kDelay / 2);
  EXPECT_FLOAT_EQ(circle.transform().localRotation(), -360) << "no step between two delays";

  // Only the parent is switched off; the circle must still stop and leave no task behind.
  parent.SetActive(false);
  f.Step(kDelay);
  f.Step(kDelay);
  EXPECT_FLOAT_EQ(circle.transform().localRotation(), -360) << "hidden through its parent";
  EXPECT_EQ(f.engine.tasks().count(), 0u);
}

TEST(LoadingCircleTest, ShowingAndHidingOftenLeavesOneTurningTask) {
  WidgetFixture f;
  GameObject& circle = MakeCircle(nullptr, {0, 0, 10}).gameObject();
  for (int i = 0; i < 5; ++i) {
    circle.SetActive(false);
    circle.SetActive(true);
  }
  EXPECT_EQ(f.engine.tasks().count(), 1u);
  const float shown = circle.transform().localRotation();
  // One showing in MakeCircle and five in the loop, each turning it by 10, make 60.
  EXPECT_FLOAT_EQ(shown, 60) << "one step at creation and one per showing";
  // One task adds 4 * 10 = 40 in these four delays; two would add 80.
  for (int i = 0; i < 4; ++i) f.Step(kDelay);
  EXPECT_FLOAT_EQ(circle.transform().localRotation(), shown + 40)
      << "a second task would turn it twice as fast";
}

TEST(ParallaxTest, FollowsTheCameraHorizontallyByItsShare) {
  struct Case {
    float speed;
    float cameraStartX;
    float afterFirstFrame;
    float afterCameraMoves;  // the camera then moves by (4, 7, 3)
  };
  // The first frame measures the camera's move from 0. With a share of 0.5 and the camera at 10
  // the layer goes to 5, and the later move of 4 adds 2, which makes 7.
  const Case cases[] = {
      {1, 0, 0, 4},
      {0, 0, 0, 0},
      {0.5f, 0, 0, 2},
      {0.5f, 10, 5, 7},  // the first frame takes the camera's start by the share, then only its moves
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "speed " << c.speed << " camera at " << c.cameraStartX);
    WidgetFixture f;
    GameObject& camera = GameObject::Create("Camera");
    camera.transform().SetPosition({c.cameraStartX, 1, -10});
    GameObject& layer = GameObject::Create("Layer");
    layer.transform().SetPosition({0, 3, 2});
    auto& parallax = layer.AddComponent<Parallax>();
    parallax.cameraTransform = &camera.transform();
    parallax.parallaxSpeed = c.speed;

    f.Step(0.1);
    EXPECT_FLOAT_EQ(layer.transform().position().x, c.afterFirstFrame);
    camera.transform().SetPosition(camera.transform().position() + Vector3{4, 7, 3});
    f.Step(0.1);
    // The camera stands still in this second frame, so the layer must not move again; adding the
    // last move twice would show here.
    f.Step(0.1);
    const Vector3 position = layer.transform().position();
    EXPECT_FLOAT_EQ(position.x, c.afterCameraMoves);
    EXPECT_FLOAT_EQ(position.y, 3) << "vertical camera movement is ignored";
    EXPECT_FLOAT_EQ(position.z, 2) << "depth movement is ignored";
  }
}

// The title and the message are set separately, so a new message leaves the title alone. Close
// only deactivates the popup, and the old texts remain until they are overwritten.
TEST(ErrorMessageControlsTest, NewMessageReplacesTheOldAtOnceAndCloseKeepsTheTexts) {
  WidgetFixture f;
  GameObject& popup = GameObject::CreateUI("Error");
  auto& title = GameObject::CreateUI("Title", &popup).AddComponent<Text>();
  auto& message = GameObject::CreateUI("Message", &popup).AddComponent<Text>();
  auto& controls = popup.AddComponent<ErrorMessageControls>();
  controls.errorTitle = &title;
  controls.errorMessage = &message;

  controls.SetErrorTitle("Klaida");
  controls.SetErrorMessage("Per toli");
  EXPECT_EQ(title.text, "Klaida");
  EXPECT_EQ(message.text, "Per toli");
  controls.SetErrorMessage("Trūksta 5 M");
  EXPECT_EQ(message.text, "Trūksta 5 M");

  controls.Close();
  EXPECT_FALSE(popup.activeSelf());
  EXPECT_EQ(title.text, "Klaida");
  EXPECT_EQ(message.text, "Trūksta 5 M");
}

}  // namespace
}  // namespace glendrow::widgets
