/*
 * Checks how an Animator runs through its states: timed events, value tracks, transitions by
 * trigger and the entry state. A test builds a fixture, adds states, starts one with Play,
 * SetTrigger or SetEntryState and then steps frames by hand, because events and tracks advance
 * with the frames. Fired events go into the fixture's trace as strings, so one comparison covers
 * which ones fired, how often and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Animator.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace glendrow::test {
namespace {

using platform::Animator;
using platform::GameObject;
using Trace = std::vector<std::string>;

// Members are initialised in the order written, and the animator needs the panel above it. The
// event callbacks keep the fixture's address, so a fixture must stay where it was built while its
// animator runs.
struct AnimatorFixture : EngineFixture {
  GameObject& panel = GameObject::CreateUI("panel");
  Animator& animator = panel.AddComponent<Animator>();
  Trace trace;

  Animator::State& StateWithEvents(const std::string& name, float duration, const std::vector<float>& times) {
    auto& state = animator.AddState(name, duration);
    for (float t : times)
      state.At(t, [this, name, t] { trace.push_back(name + "@" + std::to_string(t).substr(0, 3)); });
    return state;
  }
};

// The state lasts 1 s. With steps of 0.5 and 0.6 the clock passes that end, and the events listed
// at 1 and 2 both fire there, still in order of their listed times.
TEST(Animator, EventsFireOncePerPlayInTimeOrder) {
  const struct {
    const char* what;
    std::vector<float> times;
    std::vector<double> steps;
    Trace expected;
  } cases[] = {
      {"one per frame", {0.1f, 0.3f}, {0.15, 0.15, 0.15}, {"s@0.1", "s@0.3"}},
      {"a long frame jumps past several", {0.3f, 0.1f, 0.2f}, {0.05, 1.0}, {"s@0.1", "s@0.2", "s@0.3"}},
      {"not before its time", {0.5f}, {0.2, 0.2}, {}},
      {"at zero on the first frame", {0}, {0.01}, {"s@0.0"}},
      {"at the end, also when listed past it", {1, 2}, {0.5, 0.6}, {"s@1.0", "s@2.0"}},
      {"frames after the end fire nothing more", {1}, {2, 2, 2}, {"s@1.0"}},
  };
  for (const auto& c : cases) {
    AnimatorFixture f;
    f.StateWithEvents("s", 1, c.times);
    f.animator.Play("s");
    for (double dt : c.steps) f.Step(dt);
    EXPECT_EQ(f.trace, c.expected) << c.what;
  }
}

TEST(Animator, PlayingAgainRestartsTheStateAndItsEvents) {
  AnimatorFixture f;
  f.StateWithEvents("s", 1, {0.5f, 1});
  f.animator.Play("s");
  f.Step(0.6);
  f.animator.Play("s");
  EXPECT_FLOAT_EQ(f.animator.normalizedTime(), 0);
  // The steps reach 0.5 s, 1 s and then past the end. The third one fires nothing and leaves the
  // normalized time at 1.
  f.Steps(3, 0.5);
  EXPECT_EQ(f.trace, (Trace{"s@0.5", "s@0.5", "s@1.0"}));
  EXPECT_FLOAT_EQ(f.animator.normalizedTime(), 1);
}

TEST(Animator, AnEventThatPlaysAStateEndsTheOldPlay) {
  AnimatorFixture f;
  f.StateWithEvents("first", 1, {0.2f, 0.4f}).At(0.3f, [&] { f.animator.Play("second"); });
  f.StateWithEvents("second", 1, {0.1f});
  f.animator.Play("first");
  f.Step(1);
  // The 1 s frame spans 0.2, 0.3 and 0.4, but the event at 0.3 plays "second", so the one at 0.4
  // is dropped. What is left of the frame does not carry over: second's event at 0.1 waits for the
  // next step.
  EXPECT_EQ(f.trace, (Trace{"first@0.2"}));
  EXPECT_EQ(f.animator.currentStateName(), "second");
  f.Step(0.2);
  EXPECT_EQ(f.trace, (Trace{"first@0.2", "second@0.1"}));
}

// The state lasts 2 s and expectedShare is how far a track has gone from its first value to its
// last. Linear at 0.5 s gives 0.5 / 2 = 0.25; InOut turns that into 3 * 0.25^2 - 2 * 0.25^3 =
// 0.15625. With the end 5 clamped to 2, 1.5 s gives (1.5 - 1) / (2 - 1) = 0.5.
TEST(Animator, TracksSetTheirValuesAlongTheState) {
  const struct {
    Animator::Ease ease;
    float start, end;
    std::vector<double> steps;
    float expectedShare;
  } cases[] = {
      {Animator::Ease::Linear, 0, Animator::kStateEnd, {}, 0},
      {Animator::Ease::Linear, 0, Animator::kStateEnd, {0.5}, 0.25f},
      {Animator::Ease::Linear, 0, Animator::kStateEnd, {1.5, 5}, 1},
      {Animator::Ease::InOut, 0, Animator::kStateEnd, {0.5}, 0.15625f},
      {Animator::Ease::InOut, 0, Animator::kStateEnd, {1}, 0.5f},
      {Animator::Ease::Linear, 1, 1.5f, {0.5}, 0},
      {Animator::Ease::Linear, 1, 1.5f, {1.25}, 0.5f},
      {Animator::Ease::Linear, 1, 1.5f, {1.9}, 1},
      {Animator::Ease::Linear, 1, 5, {1.5}, 0.5f},  // span clamped to the duration
  };
  for (const auto& c : cases) {
    AnimatorFixture f;
    auto& group = f.panel.AddComponent<platform::CanvasGroup>();
    f.animator.AddState("slide", 2)
        .Move(*f.panel.rectTransform(), {0, 0}, {100, -200}, c.ease, c.start, c.end)
        .Fade(group, 1, 0, c.ease, c.start, c.end)
        .Scale(f.panel.transform(), {1, 1, 1}, {3, 5, 1}, c.ease, c.start, c.end);
    f.animator.Play("slide");
    for (double dt : c.steps) f.Step(dt);
    const float k = c.expectedShare;
    const auto at = f.panel.rectTransform()->anchoredPosition();
    EXPECT_NEAR(at.x, 100 * k, 1e-3) << c.start << " " << c.steps.size();
    EXPECT_NEAR(at.y, -200 * k, 1e-3);
    EXPECT_NEAR(group.alpha, 1 - k, 1e-5);
    EXPECT_NEAR(f.panel.transform().localScale().y, 1 + 4 * k, 1e-4);
  }
}

TEST(Animator, AdvancesWithGameTime) {
  AnimatorFixture f;
  f.StateWithEvents("s", 1, {0.5f});
  f.animator.Play("s");
  // The scale is set by a static call and not on the fixture, so it goes back to 1 before the last
  // step can show time moving again.
  platform::Time::SetTimeScale(0);
  f.Steps(10);
  platform::Time::SetTimeScale(1);
  EXPECT_TRUE(f.trace.empty());
  EXPECT_FLOAT_EQ(f.animator.normalizedTime(), 0);
  f.Step(0.25);
  EXPECT_FLOAT_EQ(f.animator.normalizedTime(), 0.25f);
}

TEST(Animator, TriggersPlayStatesThroughTransitions) {
  AnimatorFixture f;
  f.animator.AddState("Idle", 0);
  f.animator.AddState("Blink", 0.2f).next = "Idle";
  f.animator.AddState("Open", 0.5f);
  f.animator.AddState("Close", 0.5f);
  // The arguments are the trigger, the target state and, optionally, the state it must leave from.
  // Without the third, Blink can be taken from Idle; Toggle leads to Close from Open.
  f.animator.AddTransition("Blink", "Blink");
  f.animator.AddTransition("Toggle", "Close", "Open");
  f.animator.SetEntryState("Idle");
  EXPECT_EQ(f.animator.currentStateName(), "Idle") << "an enabled animator starts at its entry at once";
  f.animator.SetTrigger("Blink");
  EXPECT_EQ(f.animator.currentStateName(), "Blink");
  f.Step(0.3);
  EXPECT_EQ(f.animator.currentStateName(), "Idle") << "Blink leads back to Idle when it ends";

  f.animator.SetTrigger("Toggle");  // no transition from Idle: stays set
  f.Step();
  EXPECT_EQ(f.animator.currentStateName(), "Idle");
  f.animator.Play("Open");
  f.Step();
  EXPECT_EQ(f.animator.currentStateName(), "Close") << "taken once the state it leaves from plays";
  f.animator.Play("Open");
  f.Step();
  EXPECT_EQ(f.animator.currentStateName(), "Open") << "a trigger is used up by its transition";
}

TEST(Animator, EntryStatePlaysOnEveryEnableAndUnknownStatesAreReported) {
  platform::LogCapture log;
  AnimatorFixture f;
  f.StateWithEvents("Hidden", 0, {0});
  f.animator.AddState("Popup", 1);
  f.animator.SetEntryState("Hidden");
  f.animator.Play("Popup");
  f.panel.SetActive(false);
  f.panel.SetActive(true);
  EXPECT_EQ(f.animator.currentStateName(), "Hidden");
  f.animator.Play("Missing");
  EXPECT_EQ(f.animator.currentStateName(), "Hidden");
  EXPECT_EQ(log.lines().back().message, "Animator state not found: Missing");
  f.Step();
  // Hidden started twice, by SetEntryState and by the enable, yet its event at zero is traced
  // once: Popup replaced the first play before a frame had run.
  EXPECT_EQ(f.trace, (Trace{"Hidden@0.0"}));
}

}  // namespace
}  // namespace glendrow::test
