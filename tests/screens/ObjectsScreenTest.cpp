#include <gtest/gtest.h>

#include "RoutesObjectsFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "screens/objects/ObjectsListItem.h"
#include "screens/objects/ObjectsScreenControls.h"

namespace glendrow::test {
namespace {

using screens::ObjectsListItem;
using screens::ObjectsScreenControls;

// Two routes; the second has three objects with two birds between them.
const std::vector<FeedRoute> kRoutes = {
    {3, "Pajūrio takas", "Seaside trail", {{41, "Kopos", "Dunes", 12}}},
    {4,
     "Miško ratas",
     "Forest loop",
     {{51, "Pelkė", "Bog", 12}, {52, "Ąžuolynas", "Oak grove", 13}, {53, "Bokštas", "Tower", 13}}},
};

class ObjectsScreenTest : public RoutesObjectsFixture {
 protected:
  ObjectsScreenTest() { Fill(kRoutes, {12, 13}); }

  ObjectsScreenControls& controls() {
    auto* found = platform::FindObjectOfType<ObjectsScreenControls>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (auto* row : controls().spawnedObjects) names.push_back(row->nameLabel->text);
    return names;
  }
};

TEST_F(ObjectsScreenTest, EntryAnimationFollowsHowTheVisitorCame) {
  struct Case {
    int selectedObject;
    const char* entry;
  };
  for (const Case& c : {Case{-1, "ObjectsRight"}, Case{1, "ObjectsLeft"}}) {
    SCOPED_TRACE(c.entry);
    Open("Objects", 1, c.selectedObject);
    EXPECT_EQ(controls().ObjectsScreenAnimator->currentStateName(), c.entry);
    EXPECT_EQ(manager()->selectedObject, -1) << "cleared once the entry is chosen";
    EXPECT_EQ(controls().selectedRoute, 1);
    EXPECT_EQ(controls().spawnedObjects.size(), 3u) << "the list is made either way";
  }
}

TEST_F(ObjectsScreenTest, RowsShowNamesIconsAtNativeSizeAndVisitedOutlines) {
  auto mallard = GiveIcon(12, 96, 64);
  auto woodlark = GiveIcon(13, 40, 120);
  state::PlayerData::Instance()->SaveObjectStatus(52, true, false);
  prefs.SetInt("object_status_53", 2);  // any non-zero value means visited
  Open("Objects", 1);

  auto& screen = controls();
  EXPECT_EQ(screen.title->text, "Miško ratas");
  EXPECT_EQ(RowNames(), (std::vector<std::string>{"Pelkė", "Ąžuolynas", "Bokštas"}));
  struct Expected {
    std::shared_ptr<platform::Texture> icon;
    bool visited;
  };
  const std::vector<Expected> expected = {{mallard, false}, {woodlark, true}, {woodlark, true}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    const ObjectsListItem* row = screen.spawnedObjects[i];
    EXPECT_EQ(row->selectionIndex, int(i));
    EXPECT_EQ(row->birdIcon->texture, expected[i].icon);
    const auto size = row->birdIcon->rectTransform()->sizeDelta();
    EXPECT_EQ(size.x, expected[i].icon->width());
    EXPECT_EQ(size.y, expected[i].icon->height());
    EXPECT_EQ(row->outline->activeSelf(), expected[i].visited);
  }
}

TEST_F(ObjectsScreenTest, ChoosingARowSelectsItsPositionAndOpensTheObjectScreenAfterTheTransition) {
  f.engine.scenes().Register("Object", [](platform::Scene&) {});
  Open("Objects", 1);
  Settle();
  Press(&controls().spawnedObjects[2]->gameObject());
  EXPECT_EQ(manager()->selectedObject, 2) << "the position, not the object id";
  f.Step(0.01);
  EXPECT_EQ(controls().ObjectsScreenAnimator->currentStateName(), "ObjectsLeft(OpenObject)");
  EXPECT_EQ(activeScene(), "Objects") << "the object screen waits for the transition";
  Settle();
  EXPECT_EQ(activeScene(), "Object");
  EXPECT_EQ(manager()->selectedObject, 2);
  EXPECT_EQ(manager()->selectedRoute, 1);
}

TEST_F(ObjectsScreenTest, LanguageButtonsSwitchTitleAndRows) {
  struct Case {
    const char* start;
    const char* title;
    const char* firstRow;
    bool englishButtonShown;
    const char* titleAfterPress;
    const char* firstRowAfterPress;
  };
  const std::vector<Case> cases = {
      {"Lithuanian", "Miško ratas", "Pelkė", true, "Forest loop", "Bog"},
      {"English", "Forest loop", "Bog", false, "Miško ratas", "Pelkė"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    localisation.SetLanguage(c.start);
    Open("Objects", 1);
    auto& screen = controls();
    platform::GameObject* shown = c.englishButtonShown ? screen.englishButton : screen.lithuanianButton;
    platform::GameObject* hidden = c.englishButtonShown ? screen.lithuanianButton : screen.englishButton;
    EXPECT_EQ(screen.title->text, c.title);
    EXPECT_EQ(RowNames().front(), c.firstRow);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());

    Press(shown);
    EXPECT_EQ(screen.title->text, c.titleAfterPress);
    EXPECT_EQ(RowNames().front(), c.firstRowAfterPress);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
  }
}

TEST_F(ObjectsScreenTest, BackClearsTheObjectAndKeepsTheRoute) {
  Open("Objects", 1);
  manager()->selectedObject = 2;
  Press(Find("Canvas/Panel/BackButton"));
  EXPECT_EQ(manager()->selectedObject, -1);
  EXPECT_EQ(manager()->selectedRoute, 1);
  f.Step();
  EXPECT_EQ(activeScene(), "Routes");
}

TEST_F(ObjectsScreenTest, WithoutARouteTheListIsEmpty) {
  for (int route : {-1, 7}) {
    SCOPED_TRACE(route);
    Open("Objects", route);
    EXPECT_TRUE(controls().spawnedObjects.empty());
    EXPECT_EQ(controls().title->text, "");
  }
}

}  // namespace
}  // namespace glendrow::test
