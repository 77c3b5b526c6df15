/*
 * Checks the objects list screen by opening its scene on a running engine, pressing its controls
 * and reading back the rows it spawned. Route data, preferences and language go in first, then the
 * scene is opened, frames are stepped where an effect needs time, and labels, sibling order and
 * the selection manager are compared. One fixture leaves the location service alone; the other
 * installs a scripted one before the scene opens, so distances and sorting follow readings the
 * test sets. Selections are positions in the filled lists, not ids, and -1 stands for none.
 */
#include <gtest/gtest.h>

#include <locale>

#include "RoutesObjectsFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Culture.h"
#include "platform/services/location/ScriptedLocation.h"
#include "screens/objects/ObjectsListItem.h"
#include "screens/objects/ObjectsScreenControls.h"
#include "state/ObjectsListOrder.h"
#include "state/TestRoutes.h"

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
    // Looked up on each call because opening the scene again builds another instance; don't carry
    // a reference across an Open.
    auto* found = platform::FindObjectOfType<ObjectsScreenControls>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // Reads spawn order, which stays the route's order even when the list is shown sorted.
  std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (auto* row : controls().spawnedObjects) names.push_back(row->nameLabel->text);
    return names;
  }
};

// The forest loop's objects along a meridian: 51 at 0 m, 52 at 2 010 m and 53 at 600 m north. The
// visitor stands half a metre off whole metres: a reading is single precision (0.4 m steps here).
double North(double meters) {
  return LatitudeMetersNorth(55.7, meters);
}
// Objects and visitor share the longitude 21.1, so a distance is simply the difference in metres
// north.
const std::vector<FeedRoute> kSpreadRoute = {
    {4,
     "Miško ratas",
     "Forest loop",
     {{51, "Pelkė", "Bog", 12, North(0), 21.1},
      {52, "Ąžuolynas", "Oak grove", 13, North(2010), 21.1},
      {53, "Bokštas", "Tower", 13, North(600), 21.1}}},
};

// The same screen with the visitor somewhere: a location service whose readings the test sets.
class ObjectsDistanceTest : public RoutesObjectsFixture {
 protected:
  // The service has to be in place before a test opens the scene.
  ObjectsDistanceTest() {
    Fill(kSpreadRoute, {12, 13});
    platform::Location::SetInstance(&location);
  }
  // The service is a member of this fixture, so the global pointer is cleared before the member
  // goes.
  ~ObjectsDistanceTest() override { platform::Location::SetInstance(nullptr); }

  ObjectsScreenControls& controls() { return *platform::FindObjectOfType<ObjectsScreenControls>(); }
  void StandAt(double metersNorth) { location.SetPosition(North(metersNorth), 21.1); }
  // The names as the list shows them, top to bottom.
  std::vector<std::string> ShownOrder() {
    std::vector<std::string> names(controls().spawnedObjects.size());
    // Sorting moves the rows' transforms and leaves spawnedObjects alone, so the sibling index
    // gives the visible place. This needs the rows to be the first children of their parent: at()
    // throws if something else pushes an index past the row count.
    for (auto* row : controls().spawnedObjects)
      names.at(row->gameObject().transform().GetSiblingIndex()) = row->nameLabel->text;
    return names;
  }
  // The distance texts in route order.
  std::vector<std::string> Distances() {
    std::vector<std::string> texts;
    for (auto* row : controls().spawnedObjects) texts.push_back(row->distanceLabel->text);
    return texts;
  }
  std::string Check() { return controls().nearestFirstCheck->text; }
  void Toggle() { Press(Find("Canvas/Panel/NearestFirstToggle")); }

  platform::ScriptedLocation location;
};

TEST_F(ObjectsDistanceTest, RowsShowTheDistanceToTheReachAndSortNearestFirstWhenToggled) {
  // The expected texts fit a reach of 50 m taken off the distance. At 0.5 the visitor is inside
  // the reach of 51, 2009.5 m from 52 (1959.5 m left, "2 KM") and 599.5 m from 53 (549.5 m left,
  // "550 M"). At 640.5 object 53 is 40.5 m away and counts as reached, so it sorts first.
  const struct {
    double visitor;  // metres north of 51
    std::vector<std::string> distances;
    std::vector<std::string> nearestFirst;
  } table[] = {
      {0.5, {"Pasiekta", "2 KM", "550 M"}, {"Pelkė", "Bokštas", "Ąžuolynas"}},
      {1730.5, {"1.7 KM", "230 M", "1.1 KM"}, {"Ąžuolynas", "Bokštas", "Pelkė"}},
      {-1010.5, {"961 M", "3 KM", "1.6 KM"}, {"Pelkė", "Bokštas", "Ąžuolynas"}},
      {640.5, {"591 M", "1.3 KM", "Pasiekta"}, {"Bokštas", "Pelkė", "Ąžuolynas"}},
  };
  const std::vector<std::string> routeOrder = {"Pelkė", "Ąžuolynas", "Bokštas"};
  // The decimal sign in texts such as "1.7 KM" depends on the culture, so it is pinned to a point
  // here and reset at the end.
  platform::Culture::SetCurrent(std::locale("C"));
  for (bool nearestFirst : {false, true}) {
    Open("Objects", 0);
    if (nearestFirst) Toggle();
    for (const auto& row : table) {
      SCOPED_TRACE(testing::Message() << row.visitor << (nearestFirst ? " nearest first" : " route order"));
      StandAt(row.visitor);
      // A step is 0.1 s, so eleven make 1.1 s.
      f.Steps(11);  // past the once-a-second pace
      EXPECT_EQ(Distances(), row.distances);
      EXPECT_EQ(ShownOrder(), nearestFirst ? row.nearestFirst : routeOrder);
      EXPECT_EQ(Check(), nearestFirst ? "\u2611" : "\u2610");
    }
  }
  // No frame is stepped before the check, so the press itself must restore the order without
  // waiting for the next refresh.
  Toggle();
  EXPECT_EQ(ShownOrder(), routeOrder) << "toggled off: the route's order at once";
  // The visitor still stands at 640.5 from the last table row, which keeps the third object, 53,
  // inside the reach.
  Press(controls().englishButton);
  EXPECT_EQ(Distances()[2], "Reached") << "a row inside the reach follows the language";
  platform::Culture::Reset();
}

TEST_F(ObjectsDistanceTest, DistancesRefreshAtMostOnceASecondAndNeverWhileTheVisitorStandsStill) {
  platform::Culture::SetCurrent(std::locale("C"));
  Open("Objects", 0);
  Toggle();
  // The scripted location has been given no position yet, so sorting has nothing to go by and the
  // route's order stays.
  f.Steps(20);
  EXPECT_EQ(Distances(), (std::vector<std::string>{"", "", ""})) << "no reading yet: no distance";
  EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Pelkė", "Ąžuolynas", "Bokštas"}));

  StandAt(0.5);
  f.Step();
  EXPECT_EQ(Distances()[2], "550 M") << "the first reading shows at once";
  auto& far = *controls().spawnedObjects[1]->distanceLabel;
  // A marker text that a refresh would overwrite, so finding it later proves that the label was
  // not written, even with an equal value.
  far.text = "untouched";
  f.Steps(50);
  EXPECT_EQ(far.text, "untouched") << "five seconds standing still rewrite nothing";

  StandAt(1730.5);
  // One step is enough because the last refresh is already more than a second old.
  f.Step();
  EXPECT_EQ(Distances(), (std::vector<std::string>{"1.7 KM", "230 M", "1.1 KM"})) << "a move after a while";
  StandAt(-1010.5);
  f.Steps(8);
  EXPECT_EQ(Distances()[1], "230 M") << "0.8 s after the last refresh the list waits";
  EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Ąžuolynas", "Bokštas", "Pelkė"}));
  // Together with the eight steps before, 1.1 s have passed since the last refresh, so the waiting
  // position is now taken up.
  f.Steps(3);
  EXPECT_EQ(Distances(), (std::vector<std::string>{"961 M", "3 KM", "1.6 KM"}));
  EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Pelkė", "Bokštas", "Ąžuolynas"}));
  platform::Culture::Reset();
}

TEST_F(ObjectsDistanceTest, TheToggleIsRememberedAcrossARestart) {
  StandAt(1730.5);
  Open("Objects", 0);
  EXPECT_EQ(Check(), "\u2610") << "route order until chosen";
  Toggle();
  EXPECT_EQ(Check(), "\u2611");

  // The next run reads the same preference file.
  platform::PreferenceStore nextRun{dir.path() / "preferences.json"};
  // A second store on the same file sees just what the toggle has written to disk, not what the
  // first store holds in memory.
  platform::PreferenceStore::SetInstance(&nextRun);
  Open("Objects", 0);
  f.Steps(2);
  EXPECT_EQ(Check(), "\u2611");
  EXPECT_EQ(ShownOrder(), (std::vector<std::string>{"Ąžuolynas", "Bokštas", "Pelkė"}));
  Toggle();
  // The default of -1 tells a stored 0 from a missing key, so switching off must be written too.
  EXPECT_EQ(nextRun.GetInt(state::ObjectsListOrder::objectsNearestFirstKey, -1), 0);
  // nextRun is local to this test; the fixture's store has to be back in place before it is
  // destroyed.
  platform::PreferenceStore::SetInstance(&prefs);
}

TEST_F(ObjectsScreenTest, EntryAnimationFollowsHowTheVisitorCame) {
  struct Case {
    int selectedObject;
    const char* entry;
  };
  // With no object selected the visitor comes forward from the routes; with one still selected,
  // back from an object. The screen reads the selection for this before clearing it.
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
  // Two ways to a visited object, the player data call and a raw preference value, must both light
  // the outline. They are set before the scene opens, when the rows are made.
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
    // Compares the texture objects themselves: rows 52 and 53 share bird 13 and must show the same
    // texture, not an equal copy.
    EXPECT_EQ(row->birdIcon->texture, expected[i].icon);
    const auto size = row->birdIcon->rectTransform()->sizeDelta();
    EXPECT_EQ(size.x, expected[i].icon->width());
    EXPECT_EQ(size.y, expected[i].icon->height());
    EXPECT_EQ(row->outline->activeSelf(), expected[i].visited);
  }
}

TEST_F(ObjectsScreenTest, ChoosingARowSelectsItsPositionAndOpensTheObjectScreenAfterTheTransition) {
  // An empty scene is enough, but it must be registered for the load at the end to succeed.
  f.engine.scenes().Register("Object", [](platform::Scene&) {});
  Open("Objects", 1);
  Settle();
  // Row 2 belongs to object 53, so a screen that stored the id would fail the next check.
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
    // The button on show offers the language not in use, and pressing it swaps the two. The
    // references stay in use after the press, so the screen must update in place and not be
    // rebuilt.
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
  // Set after opening, since the screen clears the selection on entry; the -1 below can then come
  // from the Back press alone.
  manager()->selectedObject = 2;
  Press(Find("Canvas/Panel/BackButton"));
  EXPECT_EQ(manager()->selectedObject, -1);
  EXPECT_EQ(manager()->selectedRoute, 1);
  f.Step();
  EXPECT_EQ(activeScene(), "Routes");
}

TEST_F(ObjectsScreenTest, WithoutARouteTheListIsEmpty) {
  // No route chosen, and an index past the two filled routes, whose valid positions are 0 and 1.
  for (int route : {-1, 7}) {
    SCOPED_TRACE(route);
    Open("Objects", route);
    EXPECT_TRUE(controls().spawnedObjects.empty());
    EXPECT_EQ(controls().title->text, "");
  }
}

}  // namespace
}  // namespace glendrow::test
