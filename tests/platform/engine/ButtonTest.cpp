/*
 * Checks which taps reach a Button's click listeners and how its disabled tint colours the target
 * graphic. Taps go through the pointer support at screen positions, so a click has to find the
 * button by hit testing as a real one would. Locks are read when the tap comes, while the tint
 * changes with the next frame step.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/PointerTestSupport.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace glendrow::test {
namespace {

using platform::Button;
using platform::GameObject;
using Trace = std::vector<std::string>;

// Box positions count from the parent's corner. The button covers x 100 to 300 and y 100 to 200,
// so the tap at 150, 150 lands inside it.
struct ButtonFixture : UiFixture {
  GameObject& panel = Box("panel", {0, 0, 600, 600});
  GameObject& object = Box("button", {100, 100, 200, 100}, &panel);
  Button& button = object.AddComponent<Button>();
  void TapButton() { Tap({150, 150}); }
};

TEST(Button, TapRunsListenersInTheOrderAdded) {
  Trace trace;
  ButtonFixture f;
  f.Box("label", {10, 10, 50, 20}, &f.object);
  f.button.onClick.AddListener([&] { trace.push_back("first"); });
  f.button.onClick.AddListener([&] {
    trace.push_back("second");
    f.button.onClick.RemoveAllListeners();  // takes effect from the next tap
  });
  // Still runs on the first tap, although the listener before it has just cleared the list. The
  // second tap adds nothing, so the trace stays at three entries.
  f.button.onClick.AddListener([&] { trace.push_back("third"); });
  f.Tap({115, 115});  // on the label inside
  EXPECT_EQ(trace, (Trace{"first", "second", "third"}));
  f.TapButton();
  EXPECT_EQ(trace.size(), 3u);
}

TEST(Button, NotInteractableButtonsIgnoreTaps) {
  const struct {
    const char* what;
    std::function<void(ButtonFixture&)> lock;
  } cases[] = {
      {"own flag", [](ButtonFixture& f) { f.button.interactable = false; }},
      {"group on an ancestor",
       [](ButtonFixture& f) { f.panel.AddComponent<platform::CanvasGroup>().interactable = false; }},
      {"component disabled", [](ButtonFixture& f) { f.button.SetEnabled(false); }},
  };
  for (const auto& c : cases) {
    // Declared before the fixture so that the counter outlives the listener that refers to it.
    int clicks = 0;
    ButtonFixture f;
    f.button.onClick.AddListener([&] { ++clicks; });
    c.lock(f);
    EXPECT_FALSE(f.button.IsInteractable()) << c.what;
    f.TapButton();
    EXPECT_EQ(clicks, 0) << c.what;
  }
  int clicks = 0;
  ButtonFixture f;
  f.button.onClick.AddListener([&] { ++clicks; });
  auto& group = f.panel.AddComponent<platform::CanvasGroup>();
  group.interactable = false;
  auto& inner = f.object.AddComponent<platform::CanvasGroup>();
  inner.ignoreParentGroups = true;  // the button's own group shields it from the panel's
  f.TapButton();
  EXPECT_EQ(clicks, 1);
}

TEST(Button, DisabledTintFollowsTheStateAndRestoresTheColour) {
  ButtonFixture f;
  auto* image = f.object.GetComponent<platform::Image>();
  image->SetColor({1, 0.5f, 0, 1});
  f.button.targetGraphic = image;
  f.button.disabledTint = platform::Color{0.5f, 0.5f, 0.5f, 0.5f};
  f.Step();
  EXPECT_EQ(image->color(), (platform::Color{1, 0.5f, 0, 1}));
  f.button.interactable = false;
  f.Step();
  // The tint multiplies channel by channel: 1, 0.5, 0, 1 times 0.5 gives 0.5, 0.25, 0, 0.5.
  EXPECT_EQ(image->color(), (platform::Color{0.5f, 0.25f, 0, 0.5f}));
  f.Step();
  EXPECT_EQ(image->color(), (platform::Color{0.5f, 0.25f, 0, 0.5f})) << "tinted once, not again each frame";
  f.button.interactable = true;
  f.Step();
  EXPECT_EQ(image->color(), (platform::Color{1, 0.5f, 0, 1}));
}

}  // namespace
}  // namespace glendrow::test
