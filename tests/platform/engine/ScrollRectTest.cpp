/*
 * Drives a scrolling list with injected finger events and checks where its content ends up.
 * ListFixture builds the viewport, the ScrollRect and the content on top of UiFixture, and the
 * tests read the content's anchored y as the scroll offset. Finger events each step one frame, so
 * the drag speed follows from the distance between events; further Steps let inertia or the
 * elastic spring play out. Settings such as inertia are changed before the first touch.
 */
#include <gtest/gtest.h>

#include "platform/engine/PointerTestSupport.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"

namespace glendrow::test {
namespace {

using platform::GameObject;
using platform::ScrollRect;
using platform::Vector2;
using Movement = ScrollRect::MovementType;

// A vertical list: a 400 x 400 viewport at (100, 100) with content of the given height hanging
// from its top, so content y 0 shows the top and y = height - 400 the bottom.
struct ListFixture : UiFixture {
  explicit ListFixture(float height = 1000, Movement movement = Movement::Clamped) {
    viewport.AddComponent<platform::RectMask2D>();
    auto* rt = content.rectTransform();
    // Stretches the content across the viewport's width and ties it to the top edge, so y grows as
    // the list scrolls up. With a height of 1000 the range is 0 to 1000 - 400 = 600.
    rt->SetAnchors({0, 1}, {1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetSizeDelta({0, height});
    rt->SetAnchoredPosition({0, 0});
    scroll.content = rt;
    scroll.horizontal = false;
    scroll.movementType = movement;
  }
  float y() const { return content.rectTransform()->anchoredPosition().y; }
  // A quick upward flick: 300 pixels over three frames.
  void Flick() {
    // 100 pixels per frame at 60 frames a second is 6000 pixels a second; the release itself adds
    // no movement.
    Down({300, 150});
    for (float y : {250.f, 350.f, 450.f}) Move({300, y});
    Up({300, 450});
  }

  // The order of these members matters: the ScrollRect is added to the viewport and the content is
  // parented to it, and the constructor body needs all three.
  GameObject& viewport = Box("viewport", {100, 100, 400, 400});
  ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
  GameObject& content = Box("content", {}, &viewport);
};

TEST(ScrollRect, DragMovesTheContentWithTheFingerAndClampsAtTheEnds) {
  // The offset follows the finger one to one within 0 to 600, so 599 stays as it is while 900
  // stops at 600 and -150 at 0. The longer drags leave the viewport, whose top is at 500, and
  // still count.
  const struct { float fingerUp, expected; } cases[] = {{200, 200}, {-150, 0}, {599, 599}, {900, 600}};
  for (const auto& c : cases) {
    ListFixture f;
    f.scroll.inertia = false;
    f.Drag({300, 250}, {310, 250 + c.fingerUp});  // sideways motion is ignored: vertical only
    EXPECT_FLOAT_EQ(f.y(), c.expected) << c.fingerUp;
    EXPECT_FLOAT_EQ(f.content.rectTransform()->anchoredPosition().x, 0);
  }
}

TEST(ScrollRect, ElasticContentStretchesPastTheEndAndSpringsBack) {
  ListFixture f(1000, Movement::Elastic);
  f.scroll.inertia = false;
  f.Down({300, 450});
  f.Move({300, 150});  // pulled down 300 past the top end
  // Following the finger fully would give -300; the elastic pull lets the content go only part of
  // the way.
  EXPECT_GT(f.y(), -300);
  EXPECT_LT(f.y(), -50);
  f.Up({300, 150});
  float previous = f.y();
  // The spring works although inertia is off: within these 60 frames, one second, the content
  // returns without turning back.
  for (int i = 0; i < 60; ++i) {
    f.Step(1.0 / 60);
    EXPECT_GE(f.y(), previous);
    EXPECT_LE(f.y(), 0) << "no overshoot";
    previous = f.y();
  }
  EXPECT_NEAR(f.y(), 0, 0.05);
}

TEST(ScrollRect, InertiaCarriesAFlickOnAndDecays) {
  // So tall that the flick cannot reach an end, which would stop the content before its slowing
  // down could be seen.
  ListFixture f(100000);
  f.Flick();
  const float released = f.y();
  float speed = f.scroll.velocity().y;
  EXPECT_GT(speed, 1000) << "measured while dragging";
  float previous = released;
  for (int i = 0; i < 30; ++i) {
    f.Step(1.0 / 60);
    EXPECT_GT(f.y(), previous);
    EXPECT_LT(f.scroll.velocity().y, speed);
    previous = f.y(), speed = f.scroll.velocity().y;
  }
  f.Steps(600, 1.0 / 60);
  // Exactly zero, not merely small, or the content would go on creeping.
  EXPECT_EQ(f.scroll.velocity(), (Vector2{}));
  const float rest = f.y();
  f.Step(1.0 / 60);
  EXPECT_EQ(f.y(), rest) << "comes to rest";

  f.scroll.SetVelocity({0, 500});
  f.Down({300, 300});  // a finger on a moving list stops it
  EXPECT_EQ(f.scroll.velocity(), (Vector2{}));
}

TEST(ScrollRect, WithoutInertiaOrThrownIntoAnEndTheContentStops) {
  {
    ListFixture f;
    f.scroll.inertia = false;
    f.Flick();
    const float released = f.y();
    f.Steps(5, 1.0 / 60);
    EXPECT_EQ(f.y(), released);
  }
  ListFixture f;
  // At 1/60 s a frame this is about 1667 pixels before any slowing, far past the end at 600. The
  // content is held there and the speed dropped.
  f.scroll.SetVelocity({0, 100000});
  f.Steps(3, 1.0 / 60);
  EXPECT_FLOAT_EQ(f.y(), 600);
  EXPECT_EQ(f.scroll.velocity(), (Vector2{}));
}

TEST(ScrollRect, DisabledScrollRectLeavesItsContentButOtherDragHandlersStillHearTheDrag) {
  std::vector<std::string> trace;
  ListFixture f;
  f.viewport.AddComponent<PointerProbe>(trace);
  f.scroll.SetEnabled(false);
  f.scroll.SetVelocity({0, 800});
  // One step gives a single "drag" entry, which keeps the expected trace short.
  f.Drag({300, 150}, {300, 450}, 1);
  f.Steps(5, 1.0 / 60);
  EXPECT_EQ(f.y(), 0);
  EXPECT_EQ(trace, (std::vector<std::string>{"down:viewport", "begin:viewport", "drag:viewport",
                                             "up:viewport", "drop:viewport", "end:viewport"}));
}

TEST(ScrollRect, RowButtonsClickOnTapButNotAfterADrag) {
  int clicks = 0;
  ListFixture f;
  f.scroll.inertia = false;
  // Box measures from the content's lower edge, so 900 to 1000 is the top of the 1000 high
  // content. On the canvas the row covers y 400 to 500, under the finger at 450.
  auto& row = f.Box("row", {0, 900, 400, 100}, &f.content);  // the top row
  row.AddComponent<platform::Button>().onClick.AddListener([&] { ++clicks; });
  f.Tap({300, 450});
  EXPECT_EQ(clicks, 1);
  // The row moves up with the finger, so the release is still over the same button; it is the drag
  // that cancels the click.
  f.Drag({300, 450}, {300, 480});
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(f.y(), 30);
}

TEST(ScrollRect, NormalizedPositionMapsTheEndsToOneAndZero) {
  std::vector<Vector2> reported;
  ListFixture f;
  f.scroll.onValueChanged.AddListener([&](Vector2 p) { reported.push_back(p); });
  EXPECT_FLOAT_EQ(f.scroll.normalizedPosition().y, 1) << "top";
  // The position runs against the offset, y = (1 - p) x 600: 0.5 gives 300, and 0 gives 600.
  f.scroll.SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(f.y(), 300);
  f.scroll.SetNormalizedPosition({0, 0});
  EXPECT_FLOAT_EQ(f.y(), 600);
  f.Step();
  // Both sets above fall before the same Step, so one report arrives and it carries the last
  // value.
  ASSERT_EQ(reported.size(), 1u) << "reported once per frame that moved the content";
  EXPECT_FLOAT_EQ(reported[0].y, 0);
}

TEST(ScrollRect, ContentThatFitsStaysWhereItsPivotPutsIt) {
  // 200 high content in a 400 high viewport has no range to scroll, so drags either way leave it
  // at the top.
  ListFixture f(200);
  f.scroll.inertia = false;
  f.Drag({300, 250}, {300, 400});
  EXPECT_FLOAT_EQ(f.y(), 0);
  f.Drag({300, 400}, {300, 250});
  EXPECT_FLOAT_EQ(f.y(), 0);
}

}  // namespace
}  // namespace glendrow::test
