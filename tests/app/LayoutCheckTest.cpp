/*
 * Builds one small screen per case and compares the lines LayoutCheck::Faults returns with the
 * parts expected. The cases cover text that outgrows its box, controls that overlap and controls
 * too small for a finger, each beside a layout that just passes. Boxes are given in canvas units,
 * while the size rule speaks of points; in these cases three units make one point.
 */
#include "app/LayoutCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/KitScene.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/ModalPopup.h"
#include "screens/common/ScreenCanvas.h"

namespace glendrow::test {
namespace {

using platform::GameObject;
using platform::Vector2;
using screens::Buttons;
using screens::Layout;

// A button of `size` canvas units whose centre is `centre` units from the canvas's centre.
platform::Button& Button(GameObject& parent, const char* name, Vector2 centre, Vector2 size) {
  // The caption is a mere dot, so that the text rule has nothing to say about buttons placed for
  // the other rules.
  platform::Button& button = Buttons::Create(parent, name, screens::Caption::Same("."), nullptr);
  Layout::Place(button.gameObject(), {0.5f, 0.5f}, centre, size);
  return button;
}

// Shows the faults found when their number is wrong, as the count alone would not tell which one
// is extra.
std::string Joined(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& fault : faults) all += fault + "\n";
  return all;
}

TEST(LayoutCheckTest, FindsTextBeyondItsBoxOverlappingAndTinyControls) {
  struct Case {
    const char* what;
    Vector2 screen;
    std::function<void(GameObject& canvas)> build;
    std::vector<std::string> faults;  // a part of each fault line, in order; none: the screen is sound
  };
  const std::vector<Case> cases = {
      {"a label in a box that holds it",
       {1080, 1920},
       [](GameObject& canvas) {
         auto& label = screens::Labels::Create(canvas, "Label", "Routes", 40, {});
         Layout::Place(label.gameObject(), {0.5f, 0.5f}, {0, 0}, {400, 100});
       },
       {}},
      {"a wrapped text far longer than its box",
       {1080, 1920},
       [](GameObject& canvas) {
         std::string words;
         // Makes 1000 characters at size 40, far more than a box of 300 x 60 can hold even when
         // wrapped.
         for (int i = 0; i < 200; ++i) words += "word ";
         auto& label = screens::Labels::Create(canvas, "Story", words, 40, {});
         Layout::Place(label.gameObject(), {0.5f, 0.5f}, {0, 0}, {300, 60});
       },
       {"text Canvas/Story is "}},
      {"two buttons with a gap between them",
       {1080, 1920},
       [](GameObject& canvas) {
         // The centres are 200 apart and each half width is 75, which leaves a gap of 50.
         Button(canvas, "A", {-100, 0}, {150, 150});
         Button(canvas, "B", {100, 0}, {150, 150});
       },
       {}},
      {"two buttons over each other",
       {1080, 1920},
       [](GameObject& canvas) {
         // The centres are 100 apart and the widths 150, so 50 units are shared across the full
         // height of 150.
         Button(canvas, "A", {-50, 0}, {150, 150});
         Button(canvas, "B", {50, 0}, {150, 150});
       },
       {"controls Canvas/A and Canvas/B overlap by 50 x 150 units"}},
      {"a button under a fingertip",
       {1080, 1920},
       [](GameObject& canvas) {
         // 300 x 99 units are 100 x 33 points: wide enough, but one short side is enough for a
         // fault.
         Button(canvas, "Small", {0, 0}, {300, 99});
       },
       {"control Canvas/Small is 100 x 33 points, under 44 x 44"}},
      {"a button of exactly 44 points",
       {1080, 1920},
       [](GameObject& canvas) {
         // 132 / 3 = 44, so the limit itself still passes.
         Button(canvas, "Edge", {0, 0}, {132, 132});
       },
       {}},
      {"the same button on a 16:9 screen keeps its points",
       {1920, 1080},
       [](GameObject& canvas) {
         Button(canvas, "Edge", {0, 0}, {132, 132});
       },
       {}},
      {"an arrow laid on the photo it pages",
       {1080, 1920},
       [](GameObject& canvas) {
         // The arrow is a child of the photo's button and lies wholly on it. Such nesting is no
         // fault, unlike the overlap of the siblings A and B above.
         platform::Button& photo = Button(canvas, "Photo", {0, 0}, {800, 600});
         Button(photo.gameObject(), "Arrow", {-300, 0}, {140, 140});
       },
       {}},
      {"buttons under a modal pop-up take no taps",
       {1080, 1920},
       [](GameObject& canvas) {
         Button(canvas, "Under", {0, 0}, {1000, 1000});
         // The pop-up comes after the button and covers it, so its own button lying over Under is
         // not counted as an overlap.
         auto popup = screens::ModalPopup::Create(canvas, "Popup", screens::PopupText::SetByScreen("?"));
         popup.AddButton("OkButton", {"Gerai", "OK"}, nullptr);
       },
       {}},
      {"a button off the screen's edge",
       {1080, 1920},
       [](GameObject& canvas) {
         // At 100 units it is also under 44 points, yet no fault is expected: a control out of
         // view is not measured.
         Button(canvas, "Gone", {2000, 0}, {100, 100});
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KitScene scene;
    // Set before the canvas is created, so that each case is laid out for its own screen.
    platform::Canvas::SetScreenSize(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
    scene.Build([&c] { c.build(screens::ScreenCanvas::Create()); });
    const std::vector<std::string> faults =
        app::LayoutCheck::Faults(scene.f.engine.scenes().activeScene(), *platform::EventSystem::current());
    // Stops the test on a wrong count, which keeps the index into c.faults below within range.
    ASSERT_EQ(faults.size(), c.faults.size()) << Joined(faults);
    for (std::size_t i = 0; i < faults.size(); ++i)
      EXPECT_NE(faults[i].find(c.faults[i]), std::string::npos) << faults[i];
  }
}

}  // namespace
}  // namespace glendrow::test
