/*
 * Presses and drags a slider and checks its value, the anchors of its fill and handle, and the
 * order of its callbacks. SliderFixture builds the parts, hands the fill and handle to the Slider
 * and turns its three events into lines of one trace. Finger positions are measured along the
 * handle area, not the whole slider.
 */
#include <gtest/gtest.h>

#include "platform/engine/PointerTestSupport.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Slider.h"

namespace glendrow::test {
namespace {

using platform::GameObject;
using platform::Slider;
using Trace = std::vector<std::string>;

// A slider 400 wide at x 100; the handle area is inset 50 on each side (x 150..450).
struct SliderFixture : UiFixture {
  // Built from the outside in: each part below is parented to one declared before it, so the order
  // must stay.
  GameObject& object = Box("slider", {100, 100, 400, 40});
  Slider& slider = object.AddComponent<Slider>();
  GameObject& fillArea = Box("fillArea", {0, 0, 400, 40}, &object);
  GameObject& fill = Box("fill", {0, 0, 0, 0}, &fillArea);
  GameObject& handleArea = Box("handleArea", {50, 0, 300, 40}, &object);
  GameObject& handle = Box("handle", {0, 0, 20, 40}, &handleArea);
  Trace trace;

  SliderFixture() {
    // Both x anchors at 0 with no extra width make the fill empty; the slider then widens it by
    // moving the right anchor to the normalized value.
    fill.rectTransform()->SetAnchors({0, 0}, {0, 1});
    slider.fillRect = fill.rectTransform();
    slider.handleRect = handle.rectTransform();
    slider.onValueChanged.AddListener([this](float v) { trace.push_back("value " + std::to_string(v)); });
    slider.onBeginDrag.AddListener([this] { trace.push_back("begin"); });
    slider.onEndDrag.AddListener([this] { trace.push_back("end"); });
  }
};

TEST(Slider, PressSetsTheValueAlongTheHandleArea) {
  // The value is (x - 150) / 300 scaled to the range: 225 gives 0.25, and 300 in a range of 10 to
  // 30 gives 20. 120 and 480 lie on the slider but outside the handle area, so they take the
  // nearest end.
  const struct {
    float x, min, max, expected;
  } cases[] = {{300, 0, 1, 0.5f}, {150, 0, 1, 0},     {120, 0, 1, 0},
               {480, 0, 1, 1},    {225, 0, 1, 0.25f}, {300, 10, 30, 20}};
  for (const auto& c : cases) {
    SliderFixture f;
    f.slider.minValue = c.min;
    f.slider.maxValue = c.max;
    f.slider.SetValueWithoutNotify(c.min);
    f.Tap({c.x, 120});
    EXPECT_FLOAT_EQ(f.slider.value(), c.expected) << c.x;
    EXPECT_FLOAT_EQ(f.handle.rectTransform()->anchorMin().x, f.slider.normalizedValue());
    EXPECT_FLOAT_EQ(f.fill.rectTransform()->anchorMax().x, f.slider.normalizedValue());
  }
}

TEST(Slider, DragFollowsTheFingerBetweenItsBeginAndEndHooks) {
  SliderFixture f;
  // Maps to 0, which the slider already holds, so the trace has no value line for the press.
  f.Down({150, 120});
  f.Move({225, 120});
  f.Move({600, 130});  // past the end: clamped
  f.Move({375, 300});  // off the slider vertically: still follows
  f.Up({375, 300});
  EXPECT_EQ(f.trace, (Trace{"begin", "value 0.250000", "value 1.000000", "value 0.750000", "end"}));
  EXPECT_FLOAT_EQ(f.slider.value(), 0.75f);
}

TEST(Slider, CodeSetsClampedValuesAndNotifiesOnlyOnChange) {
  SliderFixture f;
  f.slider.SetValue(0.4f);
  f.slider.SetValue(0.4f);
  f.slider.SetValue(7);
  // Changes the value without a trace line, so the set to -1 below is a real change, from 0.1 to
  // 0, and is reported.
  f.slider.SetValueWithoutNotify(0.1f);
  f.slider.SetValue(-1);
  EXPECT_EQ(f.trace, (Trace{"value 0.400000", "value 1.000000", "value 0.000000"}));
  EXPECT_FLOAT_EQ(f.handle.rectTransform()->anchorMax().x, 0);
}

TEST(Slider, NotInteractableSliderIgnoresTheFinger) {
  SliderFixture f;
  f.slider.SetValueWithoutNotify(0.5f);
  f.slider.interactable = false;
  f.Drag({150, 120}, {450, 120});
  EXPECT_FLOAT_EQ(f.slider.value(), 0.5f);
  // The begin and end hooks stay silent too, not just the value.
  EXPECT_TRUE(f.trace.empty());
}

}  // namespace
}  // namespace glendrow::test
