// The route map on a real engine: the real scene builders of the map, the objects list and the
// object screen, the selection managers, a scripted location service and finger events through
// the scene's EventSystem, at 1080 x 1920.

#include <gtest/gtest.h>

#include <cmath>

#include "../ObjectScreenFixture.h"
#include "app/BackDispatch.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Theme.h"
#include "screens/objects/ObjectsListItem.h"
#include "screens/objects/ObjectsScreenControls.h"
#include "screens/routemap/MapPin.h"
#include "screens/routemap/RouteMapControls.h"
#include "screens/routemap/RouteMapScene.h"

namespace glendrow::test {
namespace {

using platform::GameObject;
using platform::Vector2;
using Type = platform::InputEvent::Type;

constexpr const char* kMap = "Canvas/Panel/Map";

// Four objects about 2 km apart, and where their pins belong on the 1080 x 1920 screen: the route's
// box fitted into the map below its note band and above its scale bar, with 90 units around it,
// north up, worked out by hand from the equirectangular formulas.
struct KnownPin {
  // In degrees. The expected centre is in pixels with y growing downwards, so a pin further north
  // has a smaller y.
  double latitude, longitude;
  Vector2 screen;
};
// The order is the route's and not sorted by position. East to west, 0.06 degrees cover 930 - 150
// = 780 pixels, or 13000 a degree; north to south, 0.03 degrees cover 1414.33 - 750.59 = 663.74,
// or about 22125 a degree. The ratio, 0.588, is the cosine of the route's latitude near 54
// degrees, by which a degree of longitude is shorter.
const KnownPin kPins[] = {
    {54.00, 24.00, {150.00f, 1414.33f}},
    {54.01, 24.03, {540.00f, 1193.08f}},
    {54.03, 24.01, {280.00f, 750.59f}},
    {54.02, 24.06, {930.00f, 971.84f}},
};

class RouteMapScreenTest : public ObjectScreenFixture {
 protected:
  RouteMapScreenTest() {
    f.engine.scenes().Register("RouteMap", [](platform::Scene&) { screens::RouteMapScene::Build(); });
    std::vector<content::AttractionJsonObject> objects;
    // The ids run from 101 to 104 in route order, and the birds alternate 7, 8, 7, 8, so the first
    // and third objects share a bird.
    for (int i = 0; i < 4; ++i)
      objects.push_back(Attraction(101 + i, kPins[i].latitude, kPins[i].longitude, 1, {}, 7 + i % 2));
    Fill(objects);
    // Bird 7 goes in first; the tests that give it an icon reach it as entry 0 of the store.
    stores.birds.updateBirdData({.id = 7, .name_lt = "Gandras", .name_en = "Stork"});
    stores.birds.updateBirdData({.id = 8, .name_lt = "Gervė", .name_en = "Crane"});
  }

  // The route is selected, the map comes up and its slide-in ends.
  void OpenMap() {
    Open(0);
    // -1 means no object is chosen. It is reset here so that a selection seen later comes from the
    // map and not from an earlier pass of the same test.
    manager()->selectedObject = -1;
    Load("RouteMap");
    // Half a second in all. Until the slide has ended the panel takes no taps and the pins stand
    // away from their final places.
    f.Steps(5, 0.1);
  }
  screens::RouteMapControls& map() {
    auto* found = platform::FindObjectOfType<screens::RouteMapControls>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // A missing object records a failure and yields the origin, so the test can go on to its other
  // checks.
  Vector2 ScreenCentre(const std::string& path) {
    GameObject* object = Find(path);
    EXPECT_NE(object, nullptr) << path;
    return object ? platform::Canvas::WorldToScreen(object->rectTransform()->worldRect().center())
                  : Vector2{};
  }
  // Object names count from 0, while the number a pin shows counts from 1.
  static std::string Pin(int i) { return std::string(kMap) + "/Pins/Pin" + std::to_string(i); }
  // Steps one frame after each event, so the event is handled before the next one arrives. The
  // scale is only given for pinch events.
  void Send(Type type, Vector2 at, float scale = 1) {
    platform::EventSystem::current()->Inject({type, at, scale});
    f.Step(1.0 / 60);
  }
  void TapAt(Vector2 at) {
    Send(Type::PointerDown, at);
    Send(Type::PointerUp, at);
  }
  // Moves in four equal steps, as a finger would: a drag by {-120, 80} arrives as moves of {-30,
  // 20}, and the finger lifts at the last point.
  void Drag(Vector2 from, Vector2 by) {
    Send(Type::PointerDown, from);
    for (int step = 1; step <= 4; ++step) Send(Type::PointerMove, from + by * (step / 4.f));
    Send(Type::PointerUp, from + by);
  }
  std::vector<Vector2> PinCentres() {
    std::vector<Vector2> centres;
    for (int i = 0; i < 4; ++i) centres.push_back(ScreenCentre(Pin(i)));
    return centres;
  }
  // The reading holds floats. Near 54 they lie about 0.000004 degrees apart, less than half a
  // metre on the ground, which is well inside the one-pixel tolerance at some 5 m a pixel.
  void StandAt(double latitude, double longitude, float accuracy) {
    platform::LocationInfo reading;
    reading.latitude = float(latitude), reading.longitude = float(longitude);
    reading.horizontalAccuracy = accuracy;
    reading.timestamp = 1;
    location.SetReading(reading);
  }
};

TEST_F(RouteMapScreenTest, PinsStandWhereTheRouteProjectsNumberedInRouteOrder) {
  OpenMap();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const Vector2 at = ScreenCentre(Pin(i));
    EXPECT_NEAR(at.x, kPins[i].screen.x, 1);
    EXPECT_NEAR(at.y, kPins[i].screen.y, 1);
    EXPECT_EQ(Find(Pin(i) + "/Number")->GetComponent<platform::Text>()->text, std::to_string(i + 1));
  }
  // Each leg of the line runs from one pin's centre to the next one's.
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GameObject* leg = Find(std::string(kMap) + "/Legs/Leg" + std::to_string(i));
    ASSERT_NE(leg, nullptr);
    const Vector2 middle = (kPins[i].screen + kPins[i + 1].screen) / 2;
    const Vector2 centre = platform::Canvas::WorldToScreen(leg->rectTransform()->worldRect().center());
    EXPECT_NEAR(centre.x, middle.x, 1);
    EXPECT_NEAR(centre.y, middle.y, 1);
    // A leg's length is the width of its rectangle, in canvas units that equal pixels at this
    // screen size. Leg 0 spans 390 across and 221.25 up, so it is about 448.4 long.
    EXPECT_NEAR(leg->rectTransform()->sizeDelta().x, (kPins[i + 1].screen - kPins[i].screen).magnitude(), 1);
  }
  EXPECT_EQ(Find(std::string(kMap) + "/Legs/Leg3"), nullptr) << "four pins, three legs";
}

TEST_F(RouteMapScreenTest, APinTapSelectsWhatTheListSelectsAndOpensTheObject) {
  struct Case {
    const char* name;
    int pin;
    // {45, 45} must still hit its pin, about 64 pixels from the centre along the diagonal, while
    // 90 straight down must miss it. No other pin is near that second point, so nothing else can
    // catch the tap.
    Vector2 offset;  // from the pin's centre, screen pixels
    int selected;    // -1: nothing chosen, the map stays
  };
  const Case cases[] = {
      {"the first pin's centre", 0, {0, 0}, 0},
      {"the last pin's centre", 3, {0, 0}, 3},
      {"beside a pin, within a fingertip", 2, {45, 45}, 2},
      {"beyond a fingertip of every pin", 1, {0, 90}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What the list selects for that row.
    std::int32_t fromList = -1;
    // The list's choice is recorded first, by calling the row's handler directly; OpenMap then
    // clears the selection, so the map has to make it again by itself.
    if (c.selected >= 0) {
      Open(0);
      manager()->selectedObject = -1;
      Load("Objects");
      auto* row = platform::FindObjectOfType<screens::ObjectsScreenControls>()->spawnedObjects[c.selected];
      row->OpenObjectScreen();
      fromList = manager()->GetSelectedObject()->id;
    }
    OpenMap();
    TapAt(ScreenCentre(Pin(c.pin)) + c.offset);
    // Leaves time for the slide out and the change of scene; the check that nothing was chosen
    // waits just as long.
    f.Steps(6, 0.1);
    if (c.selected < 0) {
      EXPECT_EQ(activeScene(), "RouteMap");
      EXPECT_EQ(manager()->selectedObject, -1);
      continue;
    }
    EXPECT_EQ(activeScene(), "Object") << "the map slid out to the object screen";
    EXPECT_EQ(manager()->selectedObject, c.selected);
    // Compares ids as well as the index, so a map that numbered the objects differently from the
    // list would be noticed.
    EXPECT_EQ(manager()->GetSelectedObject()->id, fromList);
  }
}

TEST_F(RouteMapScreenTest, BackButtonAndBackKeyReturnToTheObjectsList) {
  // The map is opened again for each way back, as the first one has already left it.
  for (bool key : {false, true}) {
    SCOPED_TRACE(key ? "back key" : "back button");
    OpenMap();
    if (key)
      EXPECT_TRUE(app::DispatchBack());
    else
      Tap("Canvas/Panel/BackButton");
    f.Steps(3, 0.1);
    EXPECT_EQ(activeScene(), "Objects");
    EXPECT_EQ(manager()->selectedRoute, 0) << "the route stays chosen";
  }
}

TEST_F(RouteMapScreenTest, TheObjectsListOpensTheMap) {
  Open(0);
  manager()->selectedObject = -1;
  Load("Objects");
  f.Steps(5, 0.1);
  Tap("Canvas/Panel/MapButton");
  f.Steps(2, 0.1);
  EXPECT_EQ(activeScene(), "RouteMap");
}

TEST_F(RouteMapScreenTest, VisitedPinsShowTheirBirdOthersTheirNumber) {
  auto stork = Picture(90, 60);
  (*stores.birds.birds)[0]->icon = stork;
  // Saved before the map opens, so that the pins are made with the object already visited. The
  // first object has the same bird but is not visited, and its pin must still show the number.
  state::PlayerData::Instance()->SaveObjectStatus(103, true, false);  // the third object, bird 7
  OpenMap();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const bool visited = i == 2;
    EXPECT_EQ(Shown(Pin(i) + "/Visited"), visited);
    EXPECT_EQ(Shown(Pin(i) + "/Number"), !visited);
  }
  EXPECT_EQ(Find(Pin(2) + "/Visited/BirdSlot/Image")->GetComponent<platform::RawImage>()->texture, stork);
  // A visited pin hides its plain number, so the badge has to carry it instead.
  EXPECT_EQ(Find(Pin(2) + "/Visited/Badge/Number")->GetComponent<platform::Text>()->text, "3");
}

TEST_F(RouteMapScreenTest, DragPansAndPinchZoomsAboutTheMapsCentre) {
  OpenMap();
  const std::vector<Vector2> before = PinCentres();
  // Every pin must move by the finger's own distance, so the map neither lags behind the drag nor
  // changes its scale.
  Drag({540, 1100}, {-120, 80});
  std::vector<Vector2> after = PinCentres();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(after[i].x - before[i].x, -120, 1);
    EXPECT_NEAR(after[i].y - before[i].y, 80, 1);
  }
  EXPECT_EQ(activeScene(), "RouteMap") << "a drag is no tap";

  // Distances are measured from here and not from the point sent with the pinch. A pin 100 pixels
  // right of the centre ends up 200 right of it, wherever the fingers were.
  const Vector2 centre = ScreenCentre(kMap);
  Send(Type::Scale, {540, 1100}, 2);
  const std::vector<Vector2> zoomed = PinCentres();
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(zoomed[i].x - centre.x, 2 * (after[i].x - centre.x), 1);
    EXPECT_NEAR(zoomed[i].y - centre.y, 2 * (after[i].y - centre.y), 1);
  }
  // Doubling the zoom halves the metres per pixel, so twice the new value is the fitted 5.0258
  // again; the pan before it changed nothing.
  EXPECT_NEAR(map().projection()->metersPerPixel() * 2, 5.0258, 0.001);
}

TEST_F(RouteMapScreenTest, ZoomStopsAtItsLimits) {
  OpenMap();
  // The outer limit is a multiple of this fitted scale, so it depends on the route, while the
  // inner limit is a fixed number of metres per unit.
  const double fitted = map().projection()->metersPerPixel();
  // Twenty halvings ask for a factor of about a million, far past the limit, so the value read
  // afterwards is the limit itself. The doublings then start from there and overshoot the other
  // end.
  for (int i = 0; i < 20; ++i) Send(Type::Scale, {540, 1100}, 0.5f);
  EXPECT_NEAR(map().projection()->metersPerPixel(), fitted * screens::RouteMapControls::kZoomOutLimit, 1e-6);
  for (int i = 0; i < 30; ++i) Send(Type::Scale, {540, 1100}, 2);
  EXPECT_NEAR(map().projection()->metersPerPixel(), screens::RouteMapControls::kMinMetersPerUnit, 1e-9);
}

TEST_F(RouteMapScreenTest, WithoutAPositionWhereAmICannotBeUsedAndANoteSaysWhy) {
  OpenMap();  // the scripted service runs but has delivered no reading
  // The marker and the note take turns: without a reading only the note shows, and once there is
  // one only the marker does.
  EXPECT_FALSE(Shown(std::string(kMap) + "/Visitor"));
  EXPECT_TRUE(Shown(std::string(kMap) + "/LocationUnknown"));
  EXPECT_FALSE(Find("Canvas/Panel/WhereAmIButton")->GetComponent<platform::Button>()->interactable);
}

TEST_F(RouteMapScreenTest, TheVisitorMovesAtMostOnceASecondAndWhereAmICentresIt) {
  // Set before the map opens, so its first look already finds a position. The accuracy circle is
  // then 2 * 200 / 5.0258, about 79.6 units across.
  StandAt(kPins[1].latitude, kPins[1].longitude, 200);
  OpenMap();
  const std::string visitor = std::string(kMap) + "/Visitor";
  ASSERT_TRUE(Shown(visitor));
  EXPECT_FALSE(Shown(std::string(kMap) + "/LocationUnknown"));
  Vector2 at = ScreenCentre(visitor);
  EXPECT_NEAR(at.x, kPins[1].screen.x, 1);
  EXPECT_NEAR(at.y, kPins[1].screen.y, 1);
  // 200 m of accuracy at about 5 m a unit.
  EXPECT_NEAR(Find(visitor + "/Accuracy")->rectTransform()->sizeDelta().x, 2 * 200 / 5.0258, 0.5);

  // A new reading shows within a second of the last look, not at once.
  f.Step(0.2);
  StandAt(kPins[2].latitude, kPins[2].longitude, 5);
  // Counted from the map's opening, this makes 0.5 + 0.2 + 0.2 = 0.9 seconds, just short of the
  // next look. The seven steps further down bring it to 1.6, past that look.
  f.Step(0.2);
  at = ScreenCentre(visitor);
  EXPECT_NEAR(at.x, kPins[1].screen.x, 1) << "looked at less than a second ago";
  f.Steps(7, 0.1);
  at = ScreenCentre(visitor);
  EXPECT_NEAR(at.x, kPins[2].screen.x, 1);
  EXPECT_NEAR(at.y, kPins[2].screen.y, 1);
  // The circle would be only 2 * 5 / 5.0258, about 2 units across.
  EXPECT_FALSE(Shown(visitor + "/Accuracy")) << "5 m would hide under the dot";

  // Centring moves the map and not the visitor: the marker still stands at the same coordinates,
  // which now lie in the middle.
  Tap("Canvas/Panel/WhereAmIButton");
  at = ScreenCentre(visitor);
  const Vector2 centre = ScreenCentre(kMap);
  EXPECT_NEAR(at.x, centre.x, 1);
  EXPECT_NEAR(at.y, centre.y, 1);
}

TEST_F(RouteMapScreenTest, TitleAndFactsFollowTheLanguage) {
  OpenMap();
  auto text = [&](const char* path) { return Find(path)->GetComponent<platform::Text>()->text; };
  EXPECT_EQ(text("Canvas/Panel/Title"), "Maršrutas");
  // rfind with position 0 can match only at the start, so this tests the beginning of the text.
  // What follows the object count is left unchecked but is printed on a failure.
  EXPECT_EQ(text("Canvas/Panel/Facts").rfind("4 objektai · ", 0), 0u) << text("Canvas/Panel/Facts");
  EXPECT_EQ(text("Canvas/Panel/WhereAmIButton/Label"), "Kur aš esu?");
  // The scene is not loaded again, so the texts below must change on the screen that is already
  // open.
  Tap("Canvas/Panel/englishButton");
  EXPECT_EQ(text("Canvas/Panel/Title"), "Route");
  EXPECT_EQ(text("Canvas/Panel/Facts").rfind("4 objects · ", 0), 0u) << text("Canvas/Panel/Facts");
  EXPECT_EQ(text("Canvas/Panel/WhereAmIButton/Label"), "Where am I?");
  EXPECT_EQ(text(std::string(std::string(kMap) + "/LocationUnknown/Text").c_str()),
            "Your position is not known yet");
  // Only the button for the other language is on offer.
  EXPECT_TRUE(Shown("Canvas/Panel/lithuanianButton"));
  EXPECT_FALSE(Shown("Canvas/Panel/englishButton"));
}

TEST_F(RouteMapScreenTest, ABuilderThatForgetsFieldsIsToldOnceWhichOnes) {
  // Builds the complete scene and then clears two fields while still inside the builder, so the
  // controls start up without them.
  f.engine.scenes().Register("BrokenMap", [](platform::Scene&) {
    screens::RouteMapScene::Build();
    auto* controls = platform::FindObjectOfType<screens::RouteMapControls>();
    controls->visitor = nullptr;
    controls->routeMapAnimator = nullptr;
  });
  Open(0);
  manager()->selectedObject = -1;
  // Capturing starts before the load, because the message is expected as the controls start.
  platform::LogCapture log;
  Load("BrokenMap");
  // The full list must still hold a single message after these steps, so the missing fields are
  // not reported again on later frames.
  f.Steps(15, 0.1);  // past a look at the location
  EXPECT_EQ(log.Messages(platform::LogLevel::Error),
            std::vector<std::string>{"RouteMapControls on 'Canvas' is missing scene fields the builder must "
                                     "set: visitor, routeMapAnimator"});
  // With fields missing the controls set nothing up: no pins are made and there is no projection.
  EXPECT_TRUE(map().spawnedPins.empty());
  EXPECT_FALSE(map().projection());
}

// A graphic's own colour: a button that cannot be used dims its face by the kit's tint, darker
// under the same light text.
platform::Color OwnColour(const platform::Graphic& graphic) {
  const auto* control = graphic.gameObject().GetComponent<platform::Selectable>();
  platform::Color c = graphic.color();
  // The colour is returned as it is unless this very graphic is the one its control tints, the
  // control is unusable and a tint is set.
  if (!control || control->targetGraphic != &graphic || control->IsInteractable() || !control->disabledTint)
    return c;
  // The tint was multiplied in channel by channel, so dividing takes it out: 0.8 dimmed by 0.5 is
  // drawn as 0.4, and 0.4 / 0.5 gives 0.8 again. No channel of the tint may be zero.
  const platform::Color t = *control->disabledTint;
  return {c.r / t.r, c.g / t.g, c.b / t.b, c.a / t.a};
}

// The colour of what is drawn last under the text's centre before it, in drawing order.
std::optional<platform::Color> BackgroundOf(const GameObject& root, const platform::Text& text) {
  const Vector2 at = text.rectTransform()->worldRect().center();
  // Stays empty when nothing lies under the text's centre, which the caller treats as a failure.
  std::optional<platform::Color> below;
  for (const platform::Graphic* graphic : root.GetComponentsInChildren<platform::Graphic>()) {
    // The components come in drawing order, so whatever follows the text is painted over it and
    // cannot be its background.
    if (graphic == &text) return below;
    const GameObject& object = graphic->gameObject();
    // Hidden graphics are not drawn, and other texts are skipped because letters are no
    // background. Among the rest a later match replaces an earlier one, as it covers it.
    if (!object.activeInHierarchy() || dynamic_cast<const platform::Text*>(graphic)) continue;
    if (object.rectTransform()->worldRect().Contains(at)) below = OwnColour(*graphic);
  }
  return below;
}

bool SameColour(platform::Color a, platform::Color b) {
  // The margin absorbs the rounding left by the tint's division, yet it is far below 1/255, about
  // 0.0039, so two colours one 8-bit step apart still differ.
  return std::abs(a.r - b.r) < 1e-4 && std::abs(a.g - b.g) < 1e-4 && std::abs(a.b - b.b) < 1e-4 &&
         std::abs(a.a - b.a) < 1e-4;
}

// The contrast test of the theme measures every pair in the table, so a text that matches a pair
// here has a contrast that is checked there.
TEST_F(RouteMapScreenTest, EveryTextIsAPairOfTheThemesContrastTable) {
  (*stores.birds.birds)[0]->icon = Picture(90, 60);
  // The first pin is visited, so the text on its badge is among those checked.
  state::PlayerData::Instance()->SaveObjectStatus(101, true, false);
  // The pass without a position has to come first, as a reading once given stays with the location
  // service. Between them the two passes show the note and the marker.
  for (bool located : {false, true}) {
    SCOPED_TRACE(located ? "position known" : "no position");
    if (located) StandAt(kPins[0].latitude, kPins[0].longitude, 30);
    OpenMap();
    GameObject* canvas = Find("Canvas");
    // Counts the texts that were compared, so the test cannot pass just because the screen was
    // empty.
    int checked = 0;
    for (const platform::Text* text : canvas->GetComponentsInChildren<platform::Text>()) {
      if (!text->gameObject().activeInHierarchy() || text->text.empty()) continue;
      SCOPED_TRACE(text->gameObject().path());
      const auto background = BackgroundOf(*canvas, *text);
      ASSERT_TRUE(background);
      // Text and background must match within the same pair; two colours taken from different
      // pairs do not count.
      bool paired = false;
      for (const auto& pair : screens::theme::kTextPairs)
        paired |= SameColour(text->color(), pair.text) && SameColour(*background, pair.background);
      EXPECT_TRUE(paired);
      ++checked;
    }
    EXPECT_GE(checked, 8) << "title, facts, pins, badge, scale, buttons";
  }
}

}  // namespace
}  // namespace glendrow::test
