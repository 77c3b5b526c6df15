/*
 * Pins down when coroutine tasks run within a frame and when they end. TaskFixture has a
 * PhaseProbe and three engine hooks write the phases of a frame into one trace; tasks add their
 * own marks, so their place between the phases shows where they resumed. A task is started on a
 * component, runs at once up to its first suspension and goes on during later Steps. It ends by
 * finishing, by being stopped by name, or when its component's object is destroyed or deactivated.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/engine/Yield.h"

namespace glendrow::test {
namespace {

using namespace platform;
using Trace = std::vector<std::string>;

// Notes each phase of the frame it can see, so a task's resumption point can be placed exactly.
class PhaseProbe : public Component {
 public:
  explicit PhaseProbe(Trace& trace) : trace_(trace) {}
  void Update() override { trace_.push_back("Update"); }
  void LateUpdate() override { trace_.push_back("LateUpdate"); }

 private:
  Trace& trace_;
};

struct TaskFixture : ::testing::Test {
  // Must outlive the engine, because the probes and hooks hold references to it.
  Trace trace;
  EngineFixture f;
  Component* host = nullptr;
  TaskFixture() {
    host = &GameObject::Create("host").AddComponent<PhaseProbe>(trace);
    // The order of registration does not set the order of the marks: Requests is added last, yet
    // its phase comes before LateUpdate.
    f.engine.AddHook(FramePhase::Layout, [this] { trace.push_back("Layout"); });
    f.engine.AddHook(FramePhase::Render, [this] { trace.push_back("Render"); });
    f.engine.AddHook(FramePhase::Requests, [this] { trace.push_back("Requests"); });
  }
};

// A task that finishes without suspending. The text is taken by value so that the coroutine frame
// owns its copy, while the trace is a reference and has to outlive the task.
Task Note(Trace& trace, std::string what) {
  trace.push_back(what);
  co_return;
}

TEST_F(TaskFixture, FirstStepRunsInsideStartCoroutine) {
  // The trace comes in as a parameter, which is kept in the coroutine frame. A capture would stay
  // in the lambda object, which must then live as long as the task.
  auto task = [](Trace& t) -> Task {
    t.push_back("step1");
    co_await NextFrame{};
    t.push_back("step2");
  };
  host->StartCoroutine(task(trace));
  EXPECT_EQ(trace, (Trace{"step1"}));
}

// Where in the frame each awaitable goes on: a table of the awaitable and the trace of the frame
// after it was begun (begun outside any frame, like a task started by a scene builder).
TEST_F(TaskFixture, EachAwaitableResumesAtItsPointOfTheFrame) {
  struct Case {
    const char* name;
    std::function<Task(Trace&)> body;
    Trace frame;
  };
  // Tasks waiting for time, a condition or the next frame go on after Update and before
  // LateUpdate, so LateUpdate and Layout already see what they changed.
  const Trace taskPoint{"Update", "Requests", "resumed", "LateUpdate", "Layout", "Render"};
  const Trace endPoint{"Update", "Requests", "LateUpdate", "Layout", "Render", "resumed"};
  std::vector<Case> cases{
      {"NextFrame",
       [](Trace& t) -> Task {
         co_await NextFrame{};
         t.push_back("resumed");
       },
       taskPoint},
      {"WaitUntil",
       [](Trace& t) -> Task {
         // Though true from the start, the condition does not let the task run straight on; it
         // still resumes at the task point of the next frame.
         co_await WaitUntil([] { return true; });
         t.push_back("resumed");
       },
       taskPoint},
      {"WaitForSeconds",
       [](Trace& t) -> Task {
         co_await WaitForSeconds(0.05);
         t.push_back("resumed");
       },
       taskPoint},
      {"WaitForEndOfFrame",
       [](Trace& t) -> Task {
         co_await WaitForEndOfFrame{};
         t.push_back("resumed");
       },
       endPoint},
  };
  for (auto& c : cases) {
    trace.clear();
    host->StartCoroutine(c.body(trace));
    // 0.1 s is longer than the 0.05 s wait, so that case is due in this one frame as well, and no
    // task is left over to mark the next case's trace.
    f.Step(0.1);
    // The first frame also runs Start; the probe has none, so the traces compare directly.
    EXPECT_EQ(trace, c.frame) << c.name;
  }
}

TEST_F(TaskFixture, WaitForEndOfFrameBegunInUpdateSeesThatFramesLayout) {
  struct Starter : Component {
    Trace* trace;
    bool done = false;
    void Update() override {
      // Update runs each frame, but one task is enough; a second would add another mark.
      if (done) return;
      done = true;
      // The lambda is a temporary, gone once this statement ends while its task still waits. That
      // works because it captures nothing and the trace is passed as an argument.
      StartCoroutine([](Trace& t) -> Task {
        co_await WaitForEndOfFrame{};
        t.push_back("resumed");
      }(*trace));
    }
  };
  auto& s = GameObject::Create("starter").AddComponent<Starter>();
  s.trace = &trace;
  f.Step();
  EXPECT_EQ(trace, (Trace{"Update", "Requests", "LateUpdate", "Layout", "Render", "resumed"}));
}

TEST_F(TaskFixture, SecondsCountScaledGameTimeAndRealtimeIgnoresTheScale) {
  // At half speed one game second lasts two real ones, so the realtime task finishes first
  // although it is started second.
  Time::SetTimeScale(0.5);
  auto scaled = [](Trace& t) -> Task {
    co_await WaitForSeconds(1.0);
    t.push_back("scaled");
  };
  auto real = [](Trace& t) -> Task {
    co_await WaitForSecondsRealtime(1.0);
    t.push_back("real");
  };
  host->StartCoroutine(scaled(trace));
  host->StartCoroutine(real(trace));
  // Picks out the marks of the two tasks, since the phase marks of 17 frames would drown them.
  auto resumed = [&] {
    Trace out;
    for (auto& s : trace)
      if (s == "scaled" || s == "real") out.push_back(s);
    return out;
  };
  f.Steps(9, 0.125);  // 1.125 s real, 0.5625 s game
  EXPECT_EQ(resumed(), (Trace{"real"}));
  f.Steps(8, 0.125);  // 2.125 s real, 1.0625 s game
  EXPECT_EQ(resumed(), (Trace{"real", "scaled"}));
}

TEST_F(TaskFixture, WaitUntilChecksItsPredicateEveryFrame) {
  bool ready = false;
  int checks = 0;
  auto body = [&]() -> Task {
    co_await WaitUntil([&] {
      ++checks;
      return ready;
    });
    trace.push_back("resumed");
  };
  host->StartCoroutine(body());
  f.Steps(3);
  // One check per frame and none while the task is being started, which would have made it 4.
  EXPECT_EQ(checks, 3);
  ready = true;
  f.Step();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "resumed"), 1);
}

TEST_F(TaskFixture, AwaitingAnotherTaskRunsItInsideTheCallersStep) {
  auto child = [](Trace& t) -> Task {
    t.push_back("child1");
    co_await NextFrame{};
    t.push_back("child2");
  };
  auto parent = [&](Trace& t) -> Task {
    t.push_back("parent1");
    // The child's first step runs right here, so "child1" is recorded before StartCoroutine
    // returns. When the child ends in the next frame, the parent goes on in that same step.
    co_await child(t);
    t.push_back("parent2");
    // This child never suspends, so "parent3" follows without waiting for another frame.
    co_await Note(t, "sync child");
    t.push_back("parent3");
  };
  host->StartCoroutine(parent(trace));
  EXPECT_EQ(trace, (Trace{"parent1", "child1"}));
  trace.clear();
  f.Step();
  EXPECT_EQ(trace, (Trace{"Update", "Requests", "child2", "parent2", "sync child", "parent3", "LateUpdate",
                          "Layout", "Render"}));
  EXPECT_EQ(f.engine.tasks().count(), 0u) << "finished tasks are released";
}

TEST_F(TaskFixture, StopByNameEndsOnlyThatTaskAndItsAwaitedChildren) {
  auto loop = [](Trace& t, std::string tag) -> Task {
    for (;;) {
      co_await NextFrame{};
      t.push_back(tag);
    }
  };
  // The outer task is suspended inside the loop it awaits, so stopping "a" has to end both, while
  // "b", a separate task from the same lambda, runs on.
  auto nested = [&](Trace& t) -> Task { co_await loop(t, "inner"); };
  host->StartCoroutine("a", nested(trace));
  host->StartCoroutine("b", loop(trace, "b"));
  f.Step();
  host->StopCoroutine("a");
  trace.clear();
  f.Step();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "inner"), 0);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "b"), 1);
}

TEST_F(TaskFixture, TaskThatStopsItselfEndsAfterItsStep) {
  auto body = [&]() -> Task {
    trace.push_back("before");
    // The coroutine is running at this point and its frame cannot be destroyed under it, so the
    // stop takes effect once the step reaches its next suspension.
    host->StopCoroutine("self");
    trace.push_back("rest of step");
    co_await NextFrame{};
    trace.push_back("never");
  };
  host->StartCoroutine("self", body());
  f.Steps(2);
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "never"), 0);
  EXPECT_EQ(f.engine.tasks().count(), 0u);
}

// Counts live coroutine frames, so a test can see that they die with their component.
struct Counted {
  static inline int alive = 0;
  Counted() { ++alive; }
  ~Counted() { --alive; }
};

TEST_F(TaskFixture, TasksEndWithTheirComponentsObject) {
  auto& other = GameObject::Create("other").AddComponent<PhaseProbe>(trace);
  auto body = [](Trace& t) -> Task {
    // A local of the coroutine lives in its frame, so its destructor shows the moment the frame is
    // destroyed, even though the loop has no end.
    Counted guard;
    for (;;) {
      co_await WaitForSeconds(0.05);
      t.push_back("tick");
    }
  };
  other.StartCoroutine(body(trace));
  // The first step has already run up to the wait, so the guard exists before any frame.
  EXPECT_EQ(Counted::alive, 1);
  Destroy(&other.gameObject());
  f.Step();
  EXPECT_EQ(Counted::alive, 0);
  trace.clear();
  f.Step();
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "tick"), 0);
}

TEST_F(TaskFixture, DeactivatingAnObjectStopsItsTasks) {
  auto body = [](Trace& t) -> Task {
    Counted guard;
    for (;;) {
      co_await NextFrame{};
      t.push_back("tick");
    }
  };
  host->StartCoroutine(body(trace));
  host->gameObject().SetActive(false);
  // Deactivating ends the task at once; unlike Destroy above, no Step is needed.
  EXPECT_EQ(Counted::alive, 0);
  LogCapture capture;
  // On an inactive object the start is refused: the result is 0, the log says why, and the check
  // below shows that no coroutine frame stays behind.
  EXPECT_EQ(host->StartCoroutine(body(trace)), 0u);
  EXPECT_EQ(Counted::alive, 0);
  EXPECT_TRUE(capture.Contains("inactive"));
}

}  // namespace
}  // namespace glendrow::test
