/*
 * Drives the routes screen through its scene and checks list rows, selection, language switch,
 * route facts, scrolling and the way back. Each test fills the stores and saves any progress
 * first, then opens the scene, because the rows are expected to be there once Open returns. Button
 * presses run their listeners at once, so a selection or label can be checked straight away, while
 * a scene change needs further frames. The selection is read from the manager, which outlives the
 * scene switch.
 */
#include <gtest/gtest.h>

#include <locale>

#include "RoutesObjectsFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Culture.h"
#include "screens/routes/RoutesListItem.h"
#include "screens/routes/RoutesScreenControls.h"
#include "state/TestRoutes.h"

namespace glendrow::test {
namespace {

using screens::RoutesListItem;
using screens::RoutesScreenControls;

// Ids run up from firstId, so callers space their ranges to keep objects distinct. All objects
// share the default coordinates, which suits tests that only count them.
std::vector<FeedObject> Objects(int firstId, int count) {
  std::vector<FeedObject> objects;
  for (int i = 0; i < count; ++i) objects.push_back({firstId + i, "Objektas", "Object", 12});
  return objects;
}

class RoutesScreenTest : public RoutesObjectsFixture {
 protected:
  // Looks the screen up on every call, so after another Open it gives the new scene's controls; a
  // reference kept from before would belong to the old scene.
  RoutesScreenControls& controls() {
    auto* found = platform::FindObjectOfType<RoutesScreenControls>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  static std::string Label(const RoutesListItem* row) {
    return row->nameLabel->GetComponent<platform::Text>()->text;
  }
  static bool Outlined(const RoutesListItem* row) { return row->outline->activeSelf(); }
};

TEST_F(RoutesScreenTest, RowsShowProgressAndOutlineCompletedRoutes) {
  struct Case {
    int objects, progress;
    const char* label;
    bool outlined;
  };
  // The outline needs progress equal to the object count: 3/3 and the empty 0/0 have it, while 4/3
  // does not, although it is past the total.
  const std::vector<Case> cases = {
      {5, 2, "Pajūris (2/5)", false}, {3, 3, "Pajūris (3/3)", true},  {3, 4, "Pajūris (4/3)", false},
      {0, 0, "Pajūris (0/0)", true},  {4, 0, "Pajūris (0/4)", false},
  };
  std::vector<FeedRoute> routes;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    routes.push_back({int(100 + i), "Pajūris", "Seaside", Objects(int(10 * i), cases[i].objects)});
    // Progress is keyed by route id, here 100 upwards, and not by the row's position.
    state::PlayerData::Instance()->SaveRouteProgress(int(100 + i), cases[i].progress, false);
  }
  Fill(routes);
  Open("Routes");

  const auto& rows = controls().spawnedRoutes;
  ASSERT_EQ(rows.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].label);
    EXPECT_EQ(rows[i]->selectionIndex, int(i));
    EXPECT_EQ(rows[i]->id, int(100 + i));
    EXPECT_EQ(Label(rows[i]), cases[i].label);
    EXPECT_EQ(Outlined(rows[i]), cases[i].outlined);
    EXPECT_EQ(rows[i]->gameObject().transform().GetSiblingIndex(), int(i)) << "rows in store order";
  }
}

TEST_F(RoutesScreenTest, EmptyStoreGivesOneRowWithoutDataThatSelectsNothing) {
  Open("Routes");
  const auto& rows = controls().spawnedRoutes;
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(Label(rows[0]), "");
  EXPECT_FALSE(Outlined(rows[0]));
  EXPECT_FALSE(controls().routesScroll->enabled());

  // Open has already left -1 here, so another value is set first to prove that the press itself
  // writes -1.
  manager()->selectedRoute = 3;
  Press(&rows[0]->gameObject());
  Settle();
  EXPECT_EQ(manager()->selectedRoute, -1);
  EXPECT_EQ(activeScene(), "Routes") << "a row without data leads nowhere";
}

TEST_F(RoutesScreenTest, ChoosingARowSelectsItsPositionAndOpensObjectsAfterTheTransition) {
  // Ids 7, 9 and 30 differ from the positions 0 to 2, so a mix-up of the two would show.
  Fill({{7, "A", "A", Objects(1, 1)}, {9, "B", "B", Objects(2, 2)}, {30, "C", "C", Objects(4, 3)}});
  Open("Routes");
  auto& screen = controls();
  Press(&screen.spawnedRoutes[2]->gameObject());

  EXPECT_EQ(manager()->selectedRoute, 2) << "the position, not the route id";
  f.Step(0.01);
  EXPECT_EQ(screen.routeScreenAnimator->currentStateName(), "RoutesScreenLeft");
  EXPECT_EQ(activeScene(), "Routes") << "the objects screen waits for the transition";
  Settle();
  EXPECT_EQ(activeScene(), "Objects");
  EXPECT_EQ(manager()->selectedRoute, 2);
}

TEST_F(RoutesScreenTest, LanguageButtonsRelabelRowsAndSwapThePair) {
  struct Case {
    const char* start;
    const char* label;
    bool englishButtonShown;
    const char* labelAfterPress;
  };
  const std::vector<Case> cases = {
      {"Lithuanian", "Miško ratas (0/2)", true, "Forest loop (0/2)"},
      {"English", "Forest loop (0/2)", false, "Miško ratas (0/2)"},
  };
  Fill({{4, "Miško ratas", "Forest loop", Objects(1, 2)}});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    // Set before Open so that the rows are built in this language. The first case ends in English
    // after its press, so no case relies on the language left by the one before.
    localisation.SetLanguage(c.start);
    Open("Routes");
    auto& screen = controls();
    platform::GameObject* shown = c.englishButtonShown ? screen.englishButton : screen.lithuanianButton;
    platform::GameObject* hidden = c.englishButtonShown ? screen.lithuanianButton : screen.englishButton;
    EXPECT_EQ(Label(screen.spawnedRoutes[0]), c.label);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());

    Press(shown);
    EXPECT_EQ(Label(screen.spawnedRoutes[0]), c.labelAfterPress);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_NE(localisation.currentLanguage(), c.start) << "the button switches the localisation layer";
  }
}

// Objects `legMeters` apart, one after another north along a meridian.
std::vector<FeedObject> Walk(int firstId, int count, double legMeters) {
  std::vector<FeedObject> objects;
  // The first object stands at the start, so count objects make count - 1 legs: 5 objects at 800 m
  // give 4 legs, 3.2 km.
  for (int i = 0; i < count; ++i)
    objects.push_back(
        {firstId + i, "Objektas", "Object", 12, LatitudeMetersNorth(55.7, i * legMeters), 21.1});
  return objects;
}

TEST_F(RoutesScreenTest, RowsShowTheRouteFactsInTheLanguageAndCultureAndFollowASwitch) {
  struct Case {
    int objects;
    double legMeters;
    const char* lithuanian;  // under lt_LT: decimal commas
    const char* english;     // under C: decimal points
  };
  // The counts cover the three Lithuanian noun forms: 1 objektas, 2 and 5 objektai, 11 objektų.
  // The last row also takes the time past an hour.
  const std::vector<Case> cases = {
      {1, 0, "1 objektas · 0 km · ~0 min", "1 object · 0 km · ~0 min"},
      {2, 1000, "2 objektai · 1 km · ~15 min", "2 objects · 1 km · ~15 min"},
      {5, 800, "5 objektai · 3,2 km · ~50 min", "5 objects · 3.2 km · ~50 min"},
      {11, 660, "11 objektų · 6,6 km · ~1 val. 40 min", "11 objects · 6.6 km · ~1 h 40 min"},
  };
  std::vector<FeedRoute> routes;
  for (std::size_t i = 0; i < cases.size(); ++i)
    routes.push_back(
        {int(i + 1), "Takas", "Trail", Walk(int(100 * i), cases[i].objects, cases[i].legMeters)});
  Fill(routes);
  auto facts = [&](std::size_t row) { return controls().spawnedRoutes[row]->factsLabel->text; };

  // The std::locale constructor throws if the system does not have this locale installed.
  platform::Culture::SetCurrent(std::locale("lt_LT.UTF-8"));
  Open("Routes");
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(facts(i), cases[i].lithuanian) << i;
  // The culture changes before the press, because it is the press that rewrites the labels; in the
  // other order they would keep the decimal comma.
  platform::Culture::SetCurrent(std::locale("C"));
  Press(controls().englishButton);
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(facts(i), cases[i].english) << i;
  // The culture is set through a static call and not held by the fixture, so it is put back here
  // for the tests that follow.
  platform::Culture::Reset();
}

TEST_F(RoutesScreenTest, ScrollingOnlyWhenTheListDoesNotFit) {
  for (int count : {3, 12}) {
    SCOPED_TRACE(count);
    // Fill does not empty the store, so each pass clears it first.
    stores.routes.clearRoutes();
    std::vector<FeedRoute> routes;
    for (int i = 0; i < count; ++i) routes.push_back({i + 1, "R", "R", {}});
    Fill(routes);
    Open("Routes");
    auto& screen = controls();
    auto* content = screen.routesItemParent->rectTransform();
    const float viewport = dynamic_cast<platform::RectTransform*>(content->parent())->rect().height;
    // A list exactly as tall as the viewport counts as scrolling. The next check pins the outcome
    // for both counts, so the two sides cannot agree by being wrong together.
    EXPECT_EQ(screen.routesScroll->enabled(), content->sizeDelta().y >= viewport);
    EXPECT_EQ(screen.routesScroll->enabled(), count == 12);
    EXPECT_FLOAT_EQ(content->localPosition().y, 0);
  }
}

TEST_F(RoutesScreenTest, BackClearsTheRouteBeforeStartLoads) {
  Fill({{4, "A", "A", Objects(1, 2)}});
  // Object 1 is selected, not the default -1, so that clearing it by mistake would be noticed.
  Open("Routes", 0, 1);
  Press(Find("Canvas/Panel/BackButton"));
  EXPECT_EQ(manager()->selectedRoute, -1);
  EXPECT_EQ(manager()->selectedObject, 1) << "the object selection is left alone";
  EXPECT_EQ(activeScene(), "Routes");
  f.Step();
  EXPECT_EQ(activeScene(), "Start");
}

}  // namespace
}  // namespace glendrow::test
