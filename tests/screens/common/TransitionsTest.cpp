/*
 * Registers transitions on a frame while the scene is built, starts them afterwards and steps
 * frames to look at their beginning, middle and end. Slides, the black fade and the pop-in are
 * states of the frame's animator, started by name with Play, while the flash has an Animator of
 * its own and is started by a trigger. The checks cover position, alpha, scale and whether taps
 * get through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitScene.h"
#include "platform/engine/Animator.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/Transitions.h"

namespace glendrow::test {
namespace {

using platform::Animator;
using platform::CanvasGroup;
using screens::SlideDirection;
using screens::Transitions;

TEST(TransitionsTest, SlidesMoveAndFadeThePanelAndHoldItsTapsWhileTheyRun) {
  struct Case {
    SlideDirection direction;
    // Horizontal offset of the panel in canvas units. 1080 is the full reference width, so the
    // panel starts or ends just outside the screen.
    float startX, endX, endAlpha;
    // A panel that has slid out stays locked, so the screen being left takes no more taps.
    bool interactableAfter;
  };
  const std::vector<Case> cases = {
      {SlideDirection::InFromRight, 1080, 0, 1, true},
      {SlideDirection::InFromLeft, -1080, 0, 1, true},
      {SlideDirection::OutLeft, 0, -1080, 0, false},
  };
  for (const Case& c : cases) {
    KitScene kit;
    screens::ScreenFrame frame;
    // Declared outside the builder because the end callback holds it by reference and runs many
    // frames later. The final comparison also proves that the callback ran exactly once.
    std::vector<std::string> ended;
    kit.Build([&] {
      frame = screens::ScreenFrame::Create();
      Transitions::Slide(frame.animator(), frame, "Slide", c.direction).AtEnd([&] {
        ended.push_back("end");
      });
    });
    frame.animator().Play("Slide");
    // No frame has been stepped yet: Play must put the panel at its start at once, or it would
    // show in its old place first.
    EXPECT_FLOAT_EQ(frame.panel->rectTransform()->anchoredPosition().x, c.startX);
    kit.Frames(2);
    EXPECT_FALSE(frame.panelGroup->interactable) << "no taps mid-slide";
    EXPECT_TRUE(ended.empty());
    kit.Frames(30);
    EXPECT_FLOAT_EQ(frame.panel->rectTransform()->anchoredPosition().x, c.endX);
    EXPECT_FLOAT_EQ(frame.panelGroup->alpha, c.endAlpha);
    EXPECT_EQ(frame.panelGroup->interactable, c.interactableAfter);
    EXPECT_EQ(ended, std::vector<std::string>{"end"});
  }
}

TEST(TransitionsTest, BlackFadePopInAndFlashAreOneLineEach) {
  KitScene kit;
  screens::ScreenFrame frame;
  platform::GameObject* fact = nullptr;
  platform::GameObject* blink = nullptr;
  kit.Build([&] {
    frame = screens::ScreenFrame::Create();
    fact = &platform::GameObject::CreateUI("Fact", frame.panel);
    // Hidden before the pop-in is registered, so the later activeSelf check proves that the state
    // itself shows the object.
    fact->SetActive(false);
    Transitions::FadeToBlack(frame.animator(), *frame.canvas, "BlackFade");
    Transitions::PopIn(frame.animator(), *fact, "InterestingFactPopup");
    blink = &Transitions::CreateFlash(*frame.canvas, "Blink");
  });
  auto& black = *kit.Find("Canvas/BlackFade").GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(black.alpha, 0);
  EXPECT_FALSE(black.blocksRaycasts) << "the cover lets taps through until it plays";
  frame.animator().Play("BlackFade");
  kit.Frames(40);
  EXPECT_FLOAT_EQ(black.alpha, 1);
  EXPECT_TRUE(black.blocksRaycasts);

  frame.animator().Play("InterestingFactPopup");
  // The scale is already zero straight after Play, so the object does not appear at full size when
  // it is shown.
  EXPECT_FLOAT_EQ(fact->transform().localScale().x, 0);
  kit.Frames(1);
  EXPECT_TRUE(fact->activeSelf()) << "shown by the state's first event";
  EXPECT_LT(fact->transform().localScale().x, 0.5f);
  kit.Frames(40);
  EXPECT_FLOAT_EQ(fact->transform().localScale().x, 1);

  auto& flash = *blink->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(flash.alpha, 0);
  blink->GetComponent<Animator>()->SetTrigger("Blink");
  kit.Frames(1);
  EXPECT_GT(flash.alpha, 0.5f) << "the flash starts white";
  kit.Frames(40);
  EXPECT_FLOAT_EQ(flash.alpha, 0);
}

}  // namespace
}  // namespace glendrow::test
