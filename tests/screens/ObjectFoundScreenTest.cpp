/*
 * Opens the "ObjectFound" scene through the mini-game fixture and checks what it draws for the
 * bird and where its buttons lead. The two tests differ in whether a camera scene is registered
 * before the screen opens, because that decides whether the camera button exists.
 */
#include <gtest/gtest.h>

#include "MiniGameFixture.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "screens/found/ObjectFoundScreenController.h"

namespace glendrow::test {
namespace {

using ObjectFoundScreenTest = MiniGameFixture;

TEST_F(ObjectFoundScreenTest, ShowsTheBirdAtNativeSizeWithItsNameUnderATurningShine) {
  FillRoute(2);
  localisation.SetLanguage("English");
  OpenGame("ObjectFound");
  auto& screen = *platform::FindObjectOfType<screens::ObjectFoundScreenController>();
  auto* picture = screen.bird->GetComponent<platform::RawImage>();
  EXPECT_EQ(picture->texture, (*stores.birds.birds)[0]->icon);
  EXPECT_EQ(screen.bird->rectTransform()->sizeDelta(), (platform::Vector2{90, 60}));
  EXPECT_EQ(screen.birdName->text, "Stork");
  // 50 fixed steps of 0.02 s: one second, 25 degrees.
  const float before = screen.shine->rectTransform()->localRotation();
  f.Steps(50, 0.02);
  EXPECT_NEAR(screen.shine->rectTransform()->localRotation() - before, 25, 1e-3);
  EXPECT_TRUE(f.engine.nextFrameRequested()) << "a paced loop would stop the shine";
  EXPECT_EQ(Find("Canvas/Panel/CameraButton"), nullptr) << "a button to a screen this build lacks";
  Tap("Canvas/Panel/BackButton");
  // The tap only asks for the change of scene; a further frame has to run before the new scene is
  // the active one.
  f.Step();
  EXPECT_EQ(activeScene(), "Object");
}

TEST_F(ObjectFoundScreenTest, TheCameraButtonAppearsWithTheCameraScreen) {
  FillRoute(1);
  // An empty builder is enough, since only the arrival is checked.
  f.engine.scenes().Register(screens::scene::kArMode, [](platform::Scene&) {});
  OpenGame("ObjectFound");
  ASSERT_TRUE(Shown("Canvas/Panel/CameraButton"));
  Tap("Canvas/Panel/CameraButton");
  f.Step();
  EXPECT_EQ(activeScene(), "ARMode");
}

}  // namespace
}  // namespace glendrow::test
