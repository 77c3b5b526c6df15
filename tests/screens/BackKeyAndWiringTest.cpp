// The back key on the list screens, and what a builder that forgot a field is told.

#include <gtest/gtest.h>

#include "RoutesObjectsFixture.h"
#include "app/BackDispatch.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "screens/objects/ObjectsScreenControls.h"
#include "screens/routes/RoutesScreenControls.h"

namespace glendrow::test {
namespace {

class BackKeyTest : public RoutesObjectsFixture {
 protected:
  BackKeyTest() { Fill({{4, "Miško ratas", "Forest loop", {{41, "Pelkė", "Bog", 0}}}}); }
  void Back() {
    app::DispatchBack();
    // The dispatch only asks for the scene; the load needs a frame to happen.
    f.Step(0.01);
  }
};

TEST_F(BackKeyTest, GoesWhereTheBackButtonGoesOnEveryScreen) {
  struct Case {
    const char* scene;
    int route, object;
    const char* after;
    int routeAfter, objectAfter;
  };
  // Each screen clears its own selection on the way out and leaves the other alone: Routes sets
  // the route to -1 and keeps object 0, Objects sets the object to -1 and keeps route 0.
  const std::vector<Case> cases = {
      {"Routes", 0, 0, "Start", -1, 0},
      {"Objects", 0, 0, "Routes", 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Open(c.scene, c.route, -1);
    Settle();
    // Set after the screen has settled, so that a change to -1 can only come from the back key.
    manager()->selectedObject = c.object;
    Back();
    EXPECT_EQ(activeScene(), c.after);
    EXPECT_EQ(manager()->selectedRoute, c.routeAfter);
    EXPECT_EQ(manager()->selectedObject, c.objectAfter);
  }
}

TEST_F(BackKeyTest, WaitsForTheEntrySlideAsTheButtonDoes) {
  Open("Objects", 0);
  Back();
  EXPECT_EQ(activeScene(), "Objects") << "the panel takes no taps while it slides in";
  Settle();
  Back();
  EXPECT_EQ(activeScene(), "Routes");
}

TEST_F(BackKeyTest, ABuilderThatForgetsFieldsIsToldOnceWhichOnes) {
  f.engine.scenes().Register("BrokenRoutes", [this](platform::Scene&) {
    screens::RoutesScene::Build(stores);
    auto* controls = platform::FindObjectOfType<screens::RoutesScreenControls>();
    // The real builder runs first, so just these two fields are missing when the controls check
    // themselves.
    controls->routesScroll = nullptr;
    controls->englishButton = nullptr;
  });
  platform::LogCapture log;
  Open("BrokenRoutes");
  Settle();
  // Settle runs on past the first check, yet one message names both fields.
  EXPECT_EQ(
      log.Messages(platform::LogLevel::Error),
      std::vector<std::string>{"RoutesScreenControls on 'Canvas' is missing scene fields the builder must "
                               "set: routesScroll, englishButton"});
  // The store holds a route, so an empty list shows that the screen did not go on to fill itself.
  EXPECT_TRUE(platform::FindObjectOfType<screens::RoutesScreenControls>()->spawnedRoutes.empty());
}

}  // namespace
}  // namespace glendrow::test
