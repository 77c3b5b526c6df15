/*
 * Builds a framed screen for each case, spoils it in one way and asks TapCheck::Aim whether a tap
 * would reach the target. An empty answer means that it would, and the aim then names the object
 * that handles the tap.
 */
#include "app/TapCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "screens/common/KitScene.h"
#include "screens/common/ModalPopup.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/Transitions.h"

namespace glendrow::test {
namespace {

using screens::ScreenFrame;

TEST(TapCheckTest, SaysWhyATapCannotReachItsTarget) {
  struct Case {
    const char* target;
    std::function<void(ScreenFrame&)> setUp;
    std::string why;  // a prefix of the reason; empty: the tap can reach it
  };
  // The two good targets, a button and its label, must end at the same handler. The others each
  // break one condition on the way there.
  const std::vector<Case> cases = {
      {"Canvas/Panel/BackButton", nullptr, ""},
      {"Canvas/Panel/BackButton/Label", nullptr, ""},  // the label's tap goes to its button
      {"Canvas/Panel/Title", nullptr, "nothing at the object takes taps"},
      {"Canvas/Panel/BackButton", [](ScreenFrame& f) { f.backButton->interactable = false; },
       "it is not interactable"},
      {"Canvas/Panel/BackButton", [](ScreenFrame& f) { f.animator().Play("ObjectsRight"); },
       "it is mid-transition (\"ObjectsRight\" is playing)"},
      {"Canvas/Panel/BackButton", [](ScreenFrame& f) { f.panelGroup->interactable = false; },
       "its panel takes no taps now"},
      {"Canvas/Panel/BackButton",
       [](ScreenFrame& f) {
         // The button itself stays usable, but the pop-up now lies over its centre.
         screens::ModalPopup::Create(*f.canvas, "Popup", screens::PopupText::SetByScreen());
       },
       "its centre ("},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why.empty() ? c.target : c.why);
    KitScene kit;
    ScreenFrame frame;
    kit.Build([&] {
      frame = ScreenFrame::Create();
      // Only defines the transition; the case that needs it plays it in setUp.
      screens::Transitions::Slide(frame.animator(), frame, "ObjectsRight",
                                  screens::SlideDirection::InFromRight);
    });
    // Comes after the scene is built, as setUp changes objects that must exist, and before the
    // frames, so that its changes have taken effect when the tap is aimed.
    if (c.setUp) c.setUp(frame);
    kit.Frames(2);
    app::TapAim aim;
    const std::string why = app::TapCheck::Aim(kit.Find(c.target), *platform::EventSystem::current(), aim);
    if (c.why.empty()) {
      EXPECT_EQ(why, "");
      EXPECT_EQ(aim.handler, &frame.backButton->gameObject());
    } else {
      // Only the beginning is compared, so what follows the bracket in the pop-up's reason is left
      // open.
      EXPECT_TRUE(why.starts_with(c.why)) << why;
    }
  }
}

}  // namespace
}  // namespace glendrow::test
