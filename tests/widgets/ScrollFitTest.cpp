/*
 * Checks that ResetScroll moves the content to its start at once but leaves switching the
 * ScrollRect on or off to a named task that runs later in the frame. The task belongs to the owner
 * component passed in, and it has to run after layout, so that it sees the content's final size.
 */
#include "widgets/ScrollFit.h"

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

namespace glendrow::widgets {
namespace {

using namespace platform;

// A canvas with a scroll view whose viewport is 400 x 500 and whose content is a direct child.
struct ScrollFixture {
  ManualClock clock;
  Engine engine{clock};
  GameObject* viewport = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  Component* owner = nullptr;

  ScrollFixture() {
    // Runs layout in each frame; without this hook the fitter and the layout group would leave the
    // content's size as it was.
    engine.AddHook(FramePhase::Layout, [] { UiLayout::Run(); });
    GameObject& canvas = GameObject::CreateUI("Canvas");
    canvas.AddComponent<Canvas>();
    viewport = &GameObject::CreateUI("Viewport", &canvas);
    viewport->rectTransform()->SetSizeDelta({400, 500});
    GameObject& contentObject = GameObject::CreateUI("Content", viewport);
    content = contentObject.rectTransform();
    content->SetAnchors({0, 1}, {1, 1});  // stretched across: its own height is the size delta's
    content->SetPivot({0, 1});
    scroll = &viewport->AddComponent<ScrollRect>();
    scroll->content = content;
    owner = &canvas.AddComponent<Component>();
  }
  void Frame() {
    clock.Advance(1.0 / 60);
    engine.Frame();
  }
};

TEST(ScrollFitTest, EnablesExactlyWhenContentIsAtLeastTheParent) {
  struct Case {
    ScrollAxis axis;
    Vector2 contentSize;
    bool enabled;
  };
  // The viewport is 400 x 500, and a content of exactly that length already scrolls. Only the
  // chosen axis counts: 900 x 10 is wide but does not scroll vertically.
  const Case cases[] = {
      {ScrollAxis::Vertical, {0, 499}, false},     {ScrollAxis::Vertical, {0, 500}, true},
      {ScrollAxis::Vertical, {0, 501}, true},      {ScrollAxis::Vertical, {900, 10}, false},
      {ScrollAxis::Horizontal, {399, 900}, false}, {ScrollAxis::Horizontal, {400, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.axis == ScrollAxis::Vertical ? "vertical " : "horizontal ")
                                    << c.contentSize.x << "x" << c.contentSize.y);
    ScrollFixture f;
    // The fixture stretches the content across the viewport, so a size delta of 399 would mean a
    // width of 400 + 399 = 799. Anchoring it to one point makes the delta the width itself.
    if (c.axis == ScrollAxis::Horizontal) f.content->SetAnchors({0, 1}, {0, 1});
    f.content->SetSizeDelta(c.contentSize);
    f.content->SetAnchoredPosition({0, 250});
    // Starts from the opposite of the expected state, so a check that does nothing cannot pass.
    f.scroll->SetEnabled(!c.enabled);
    ScrollFit::ResetScroll(*f.owner, *f.scroll, *f.content, c.axis);
    EXPECT_EQ(f.content->localPosition().y, 0);
    EXPECT_EQ(f.scroll->enabled(), !c.enabled) << "decided before the end of the frame";
    f.Frame();
    EXPECT_EQ(f.scroll->enabled(), c.enabled);
  }
}

TEST(ScrollFitTest, SeesTheSizeLayoutGaveTheContentThatFrame) {
  ScrollFixture f;
  auto& group = f.content->gameObject().AddComponent<VerticalLayoutGroup>();
  group.childForceExpandHeight = false;
  f.content->gameObject().AddComponent<ContentSizeFitter>().verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  // The content is empty until layout runs, then five rows of 100 make exactly the 500 needed.
  // Deciding before layout would switch scrolling off.
  f.content->SetSizeDelta({0, 0});
  for (int i = 0; i < 5; ++i) {
    GameObject& row = GameObject::CreateUI("Row", &f.content->gameObject());
    row.AddComponent<LayoutElement>().preferredHeight = 100;
  }
  ScrollFit::ResetScroll(*f.owner, *f.scroll, *f.content);
  f.Frame();
  EXPECT_FLOAT_EQ(f.content->sizeDelta().y, 500);
  EXPECT_TRUE(f.scroll->enabled());
}

TEST(ScrollFitTest, CheckEndsWithItsOwner) {
  ScrollFixture f;
  f.content->SetSizeDelta({0, 1000});
  f.scroll->SetEnabled(false);
  ScrollFit::ResetScroll(*f.owner, *f.scroll, *f.content);
  // A content of 1000 would switch scrolling on, so the ScrollRect staying off shows that the task
  // was stopped with its owner's coroutines.
  f.owner->StopCoroutine(ScrollFit::kTaskName);
  f.Frame();
  EXPECT_FALSE(f.scroll->enabled());
}

}  // namespace
}  // namespace glendrow::widgets
