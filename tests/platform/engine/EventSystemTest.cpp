/*
 * Checks how a pointer position picks an object and which handlers then hear about it. The hit
 * tests call Raycast directly and compare the winner's name. The delivery tests feed presses,
 * moves and releases through the fixture, and handler components write "event:object" entries into
 * a trace that is compared in order. Boxes and points are given with y up, and the fixture's
 * ToScreen turns a point into the screen position that the event system expects.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/PointerTestSupport.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/world2d/Camera.h"
#include "platform/engine/world2d/SpriteRenderer.h"

namespace glendrow::test {
namespace {

using platform::GameObject;
using platform::Rect;
using platform::Vector2;
using Trace = std::vector<std::string>;

// Maps a miss to a name as well, so hits and misses can share one expected column in the tables.
std::string NameOf(const GameObject* o) {
  return o ? o->name() : "nothing";
}

// Two overlapping boxes, "low" created first; each case rearranges them and names the winner.
struct HitCase {
  const char* what;
  std::function<void(UiFixture&, GameObject& low, GameObject& high)> arrange;
  // The boxes cover 0..200 and 100..300 on both axes, so (150, 150) lies in both, (20, 20) in
  // "low" alone and (900, 900) in neither.
  Vector2 point;
  const char* expected;
};

TEST(EventSystemHit, TopMostEligibleGraphicWins) {
  const HitCase cases[] = {
      {"later sibling is on top", [](UiFixture&, GameObject&, GameObject&) {}, {150, 150}, "high"},
      {"only the lower box covers the point", [](UiFixture&, GameObject&, GameObject&) {}, {20, 20}, "low"},
      {"outside every box", [](UiFixture&, GameObject&, GameObject&) {}, {900, 900}, "nothing"},
      {"sibling order changed",
       [](UiFixture&, GameObject& low, GameObject&) { low.transform().SetAsLastSibling(); },
       {150, 150},
       "low"},
      {"a child is above its parent",
       [](UiFixture& f, GameObject& low, GameObject&) {
         // Covers 100..120, so the tested point (110, 110) lies in all three boxes. The child
         // belongs to the subtree of "low", which lies below the later sibling "high" as a whole,
         // so "high" wins.
         f.Box("child", {100, 100, 20, 20}, &low);
       },
       {110, 110},
       "high"},
      {"not a raycast target",
       [](UiFixture&, GameObject&, GameObject& high) {
         high.GetComponent<platform::Image>()->SetRaycastTarget(false);
       },
       {150, 150},
       "low"},
      {"inactive",
       [](UiFixture&, GameObject&, GameObject& high) { high.SetActive(false); },
       {150, 150},
       "low"},
      {"graphic disabled",
       [](UiFixture&, GameObject&, GameObject& high) {
         high.GetComponent<platform::Image>()->SetEnabled(false);
       },
       {150, 150},
       "low"},
      {"canvas group lets raycasts through",
       [](UiFixture&, GameObject&, GameObject& high) {
         high.AddComponent<platform::CanvasGroup>().blocksRaycasts = false;
       },
       {150, 150},
       "low"},
      {"a blocking group that is disabled does not count",
       [](UiFixture&, GameObject&, GameObject& high) {
         // The group would let the ray through if it counted, as in the case before. Disabling it
         // makes "high" the winner again.
         auto& g = high.AddComponent<platform::CanvasGroup>();
         g.blocksRaycasts = false;
         g.SetEnabled(false);
       },
       {150, 150},
       "high"},
      {"canvas with a higher sorting order is above later canvases",
       [](UiFixture& f, GameObject& low, GameObject&) {
         auto& top = GameObject::CreateUI("TopCanvas");
         top.AddComponent<platform::Canvas>().sortingOrder = 1;
         low.transform().SetParent(&top.transform());
         // Puts the original canvas last, so sibling order alone would favour "high". The sorting
         // order of 1 is then what lets "low" win.
         f.canvasObject->transform().SetAsLastSibling();
       },
       {150, 150},
       "low"},
  };
  for (const auto& c : cases) {
    // Each case needs its own fixture because arrange reorders, hides or reparents the boxes.
    UiFixture f;
    auto& low = f.Box("low", {0, 0, 200, 200});
    auto& high = f.Box("high", {100, 100, 200, 200});
    c.arrange(f, low, high);
    EXPECT_EQ(NameOf(f.events->Raycast(UiFixture::ToScreen(c.point))), c.expected) << c.what;
  }
}

TEST(EventSystemHit, MasksClipTheirChildren) {
  UiFixture f;
  auto& viewport = f.Box("viewport", {100, 100, 200, 200});
  viewport.AddComponent<platform::RectMask2D>();
  // The position is relative to the viewport, so the row spans x 50..450 and y 150..200, while the
  // viewport spans x 100..300. The points at x 80 and 320 are inside the row but outside the mask,
  // and the point at y 120 is below the row.
  f.Box("row", {-50, 50, 400, 50}, &viewport);  // sticks out on both sides
  const struct {
    Vector2 point;
    const char* expected;
  } cases[] = {
      {{150, 170}, "row"}, {{80, 170}, "nothing"}, {{320, 170}, "nothing"}, {{150, 120}, "viewport"}};
  for (const auto& c : cases)
    EXPECT_EQ(NameOf(f.events->Raycast(UiFixture::ToScreen(c.point))), c.expected) << c.point.x;
  viewport.GetComponent<platform::RectMask2D>()->SetEnabled(false);
  EXPECT_EQ(NameOf(f.events->Raycast(UiFixture::ToScreen({80, 170}))), "row");
}

TEST(EventSystemHit, SpritesAreHitWhereNoGraphicIs) {
  UiFixture f;
  f.Box("panel", {0, 1800, 1080, 120});
  auto& camera = GameObject::Create("Camera");
  // Half the view height in world units: 1920 pixels over 2 * 9.6 units gives the 100 pixels per
  // unit.
  camera.AddComponent<platform::Camera>().orthographicSize = 9.6f;  // 100 pixels per unit
  camera.transform().SetLocalPosition({5.4f, 9.6f, -10});           // world = pixels / 100
  auto texture = platform::MemoryTexture::Solid(100, 100, 0xffffffff);
  // The sprite is 100 pixels at 100 per unit, so one unit square, with its pivot in the lower-left
  // corner. Placed at (0.5, 0.5) it covers pixels 50..150, so (120, 120) hits both "bird" and
  // "bush" but misses "ground".
  auto sprite = platform::Sprite::Create(texture, {0, 0, 100, 100}, {0, 0}, 100);
  auto place = [&](const char* name, Vector2 at, int order) {
    auto& o = GameObject::Create(name);
    o.transform().SetLocalPosition({at.x, at.y, 0});
    auto& r = o.AddComponent<platform::SpriteRenderer>();
    r.sprite = sprite;
    r.sortingOrder = order;
    return &r;
  };
  place("ground", {0, 0}, 0);
  place("bird", {0.5f, 0.5f}, 1);
  place("bush", {0.5f, 0.5f}, 0);  // created later, but a lower order
  place("fog", {9, 18}, 0);        // under the panel
  const struct {
    Vector2 point;
    const char* expected;
  } cases[] = {{{20, 20}, "ground"}, {{120, 120}, "bird"}, {{950, 1850}, "panel"}, {{500, 500}, "nothing"}};
  for (const auto& c : cases)
    EXPECT_EQ(NameOf(f.events->Raycast(UiFixture::ToScreen(c.point))), c.expected) << c.point.x;
}

// A press moved by `distance` and released: a tap below the threshold, a drag from it on.
TEST(EventSystemDelivery, TapOrDragDependsOnTheThresholdInScreenPixels) {
  // The rows bracket the threshold for three screen sizes: between 9 and 11 at 1080 wide, between
  // 4 and 6 at 540, and above 19 at 2160. It grows with the screen instead of being one fixed
  // number.
  const struct {
    int screenWidth, screenHeight;
    float distance;
    bool drag;
  } cases[] = {{1080, 1920, 0, false}, {1080, 1920, 9, false}, {1080, 1920, 11, true},
               {540, 960, 4, false},   {540, 960, 6, true},    {2160, 3840, 19, false}};
  for (const auto& c : cases) {
    Trace trace;
    UiFixture f(c.screenWidth, c.screenHeight);
    f.Box("target", {0, 0, 500, 500}).AddComponent<PointerProbe>(trace);
    f.Drag({100, 100}, {100 + c.distance, 100}, 1);
    const Trace tap{"down:target", "up:target", "click:target"};
    // The target is both the dragged object and the one under the release, so it gets drop as well
    // as end. A drag ends without a click.
    const Trace drag{"down:target", "begin:target", "drag:target", "up:target", "drop:target", "end:target"};
    EXPECT_EQ(trace, c.drag ? drag : tap) << c.screenWidth << " wide, moved " << c.distance;
  }
}

// Handles clicks and nothing else, so the trace shows exactly which object a tap was resolved to.
class ClickOnly : public platform::Component, public platform::PointerClickHandler {
 public:
  explicit ClickOnly(Trace& trace) : trace_(trace) {}
  void OnPointerClick(platform::PointerEventData&) override {
    trace_.push_back("click:" + gameObject().name());
  }

 private:
  Trace& trace_;
};

TEST(EventSystemDelivery, TapGoesToTheNearestHandlerUpAndOnlyWhenReleasedOverIt) {
  Trace trace;
  UiFixture f;
  auto& button = f.Box("button", {0, 0, 400, 200});
  button.AddComponent<ClickOnly>(trace);
  f.Box("label", {10, 10, 100, 50}, &button);
  // The label has no handler, so a tap on it climbs to the button. The icon has its own, so a tap
  // there stops at the icon and the button hears nothing.
  auto& icon = f.Box("icon", {200, 10, 100, 50}, &button);
  icon.AddComponent<ClickOnly>(trace);
  f.Tap({20, 20});
  f.Tap({210, 20});
  EXPECT_EQ(trace, (Trace{"click:button", "click:icon"}));
  trace.clear();
  f.Down({20, 20});
  f.Up({700, 700});  // released away from the button
  f.Down({900, 900});
  f.Up({20, 20});  // pressed elsewhere
  // The press resolves to the button and the release to the icon. The two handlers differ, so
  // neither is clicked, although the icon lies inside the button.
  f.Down({20, 20});
  f.Up({210, 20});  // released over another handler inside
  // The message is evaluated only if the check fails, when the trace has at least one entry, so
  // front() is not called on an empty vector.
  EXPECT_TRUE(trace.empty()) << trace.front();
}

TEST(EventSystemDelivery, DragEndsWithDropOnTheTargetUnderTheFingerThenEndDrag) {
  Trace trace;
  UiFixture f;
  auto& bin = f.Box("bin", {600, 600, 200, 200});
  auto& binProbe = bin.AddComponent<PointerProbe>(trace);
  auto& sticker = f.Box("sticker", {0, 0, 100, 100});
  auto& probe = sticker.AddComponent<PointerProbe>(trace);
  auto& group = sticker.AddComponent<platform::CanvasGroup>();
  f.Down({50, 50});
  group.blocksRaycasts = false;  // as a dragged sticker does, so the bin is hit under it
  // Passes the drag threshold, so begin and the first drag come from this one move, and the delta
  // covers the full 30 since the press.
  f.Move({80, 50});
  EXPECT_EQ(probe.lastDelta, (Vector2{30, 0}));
  f.Move({80, 90});
  EXPECT_EQ(probe.lastDelta, (Vector2{0, 40})) << "deltas are y up";
  f.Up({700, 700});
  // The sticker keeps the drag although raycasts now pass through it. Release goes to the pressed
  // object, drop to whatever lies under the pointer, and end comes last.
  EXPECT_EQ(trace, (Trace{"down:sticker", "begin:sticker", "drag:sticker", "drag:sticker", "up:sticker",
                          "drop:bin", "end:sticker"}));
  EXPECT_EQ(binProbe.dropped, &sticker);
}

TEST(EventSystemDelivery, PressOnABlockingGroupStillFindsTheObjectUnderIt) {
  Trace trace;
  UiFixture f;
  f.Box("below", {0, 0, 100, 100}).AddComponent<PointerProbe>(trace);
  auto& above = f.Box("above", {0, 0, 100, 100});
  above.AddComponent<PointerProbe>(trace);
  // The group lets raycasts pass, so the press reaches the sibling below with the same rect, and
  // the probe on "above" records nothing.
  above.AddComponent<platform::CanvasGroup>().blocksRaycasts = false;
  f.Tap({50, 50});
  EXPECT_EQ(trace, (Trace{"down:below", "up:below", "click:below"}));
}

TEST(EventSystemDelivery, EveryDragHandlerOnTheDraggedObjectGetsTheDrag) {
  Trace first, second;
  UiFixture f;
  auto& list = f.Box("list", {0, 0, 500, 500});
  list.AddComponent<PointerProbe>(first);
  list.AddComponent<PointerProbe>(second);
  // Has no handler, so the press at (50, 50) climbs to the list. The release at (50, 150) is above
  // the row but still on the list, which therefore gets the drop too.
  f.Box("row", {0, 0, 500, 100}, &list);
  f.Drag({50, 50}, {50, 150}, 2);
  const Trace expected{"down:list", "begin:list", "drag:list", "drag:list",
                       "up:list",   "drop:list",  "end:list"};
  EXPECT_EQ(first, expected);
  EXPECT_EQ(second, expected);
}

TEST(EventSystemDelivery, ObjectsGoneOrHiddenSinceThePressGetNothingMore) {
  Trace trace;
  UiFixture f;
  auto* doomed = &f.Box("doomed", {0, 0, 100, 100});
  doomed->AddComponent<PointerProbe>(trace);
  auto& hidden = f.Box("hidden", {200, 0, 100, 100});
  hidden.AddComponent<PointerProbe>(trace);
  f.Down({50, 50});
  // Destruction waits for the end of the frame, so the next move still delivers begin and drag.
  // After that the pointer is dead and the release must not reach the object. Hiding, by contrast,
  // takes effect at once.
  platform::Destroy(doomed);
  f.Move({90, 90});  // the frame ends with the object freed
  f.Up({90, 90});
  f.Down({250, 50});
  hidden.SetActive(false);
  f.Up({250, 50});
  EXPECT_EQ(trace, (Trace{"down:doomed", "begin:doomed", "drag:doomed", "down:hidden"}));
}

TEST(EventSystemDelivery, EventsWaitForTheInputPhaseAndQuitEndsTheRun) {
  Trace trace;
  UiFixture f;
  f.Box("target", {0, 0, 100, 100}).AddComponent<PointerProbe>(trace);
  // Inject only queues the event. Press and release both wait for the next Step, whose input phase
  // handles them in the order they were queued.
  f.events->Inject({platform::InputEvent::Type::PointerDown, UiFixture::ToScreen({50, 50})});
  f.events->Inject({platform::InputEvent::Type::PointerUp, UiFixture::ToScreen({50, 50})});
  EXPECT_TRUE(trace.empty());
  f.Step();
  EXPECT_EQ(trace, (Trace{"down:target", "up:target", "click:target"}));
  EXPECT_EQ(platform::EventSystem::current(), f.events);
  f.events->Inject({platform::InputEvent::Type::Quit, {}});
  f.Step();
  EXPECT_TRUE(f.engine.quitRequested());
}

}  // namespace
}  // namespace glendrow::test
