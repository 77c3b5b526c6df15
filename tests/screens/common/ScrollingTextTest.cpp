#include "screens/common/ScrollingText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitScene.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Layout.h"
#include "screens/common/ScreenCanvas.h"
#include "screens/common/ScrollCue.h"
#include "screens/common/Theme.h"

namespace glendrow::test {
namespace {

using screens::ScrollCue;

TEST(ScrollingTextTest, MoreBelowOnlyWhileContentReachesPastTheViewport) {
  struct Case {
    float content, scrolled, viewport;
    bool more;
  };
  const std::vector<Case> cases = {
      {100, 0, 300, false},    // short text
      {300, 0, 300, false},    // ends at the edge
      {301, 0, 300, false},    // within layout's rounding
      {800, 0, 300, true},     // long text at the top
      {800, 400, 300, true},   // scrolled part way
      {800, 500, 300, false},  // scrolled to its end
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScrollCue::MoreBelow(c.content, c.scrolled, c.viewport), c.more)
        << c.content << " scrolled " << c.scrolled << " in " << c.viewport;
}

// The fade over the cut edge follows the text as the screen fills and scrolls it.
TEST(ScrollingTextTest, TheFadeShowsWhileLinesAreCutOffBelow) {
  KitScene scene;
  screens::ScrollingText text;
  scene.Build([&text] {
    platform::GameObject& canvas = screens::ScreenCanvas::Create();
    platform::GameObject& area = platform::GameObject::CreateUI("Description", &canvas);
    screens::Layout::Place(area, {0.5f, 0.5f}, {0, 0}, {600, 200});
    text = screens::ScrollingText::Create(area, 40, screens::theme::kParchment, screens::theme::kForest);
  });
  EXPECT_EQ(&scene.Find("Canvas/Description/Viewport/Text"), &text.text->gameObject());
  EXPECT_FALSE(text.fade->activeSelf()) << "nothing to scroll yet";

  std::string story;
  for (int i = 0; i < 100; ++i) story += "Storks nest here. ";
  text.text->text = story;
  scene.Frames(2);
  EXPECT_GT(text.content->rect().height, 200) << "the text grows with its lines";
  EXPECT_TRUE(text.fade->activeSelf());

  text.content->SetAnchoredPosition({0, text.content->rect().height - 200});
  scene.Frames(1);
  EXPECT_FALSE(text.fade->activeSelf()) << "the end is in view";

  // The scroll-fit check's reset (local position zero) puts a short text at the top, not the middle.
  text.text->text = "Short.";
  text.content->SetLocalPosition({0, 0, 0});
  scene.Frames(2);
  EXPECT_FALSE(text.fade->activeSelf());
  const platform::Rect area = scene.Find("Canvas/Description").rectTransform()->worldRect();
  EXPECT_NEAR(text.content->worldRect().yMax(), area.yMax(), 0.5f);
}

}  // namespace
}  // namespace glendrow::test
