/*
 * Checks the order in which the engine calls component hooks by comparing a recorded trace with
 * the exact list expected. Recorder components append "tag.Hook" to a string vector owned by the
 * test, and some tests push markers such as "built" into the same vector to place other events
 * among the hooks. The usual path is to build objects, clear the setup entries, step the clock by
 * a frame and compare the whole vector, so a missing, extra or reordered call fails.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.h"

namespace glendrow::test {
namespace {

using platform::GameObject;
using Trace = std::vector<std::string>;

TEST(ComponentLifecycle, HooksRunInCreationOrderAndStartBeforeFirstUpdate) {
  Trace trace;  // outlives the engine, whose shutdown still records
  EngineFixture f;
  f.engine.scenes().Register("Main", [&](platform::Scene&) {
    GameObject::Create("a").AddComponent<Recorder>(trace, "a");
    GameObject::Create("b").AddComponent<Recorder>(trace, "b");
    trace.push_back("built");
  });
  f.engine.LoadFirstScene("Main");
  EXPECT_EQ(trace, (Trace{"built", "a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
  trace.clear();
  // The fixed step equals the frame step, so the second frame owes exactly one FixedUpdate to each
  // recorder. The first frame shows none because Start has not run yet when it would be due.
  platform::Time::SetFixedDeltaTime(0.1);
  f.Step(0.1);
  EXPECT_EQ(trace, (Trace{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate"}))
      << "no FixedUpdate before Start";
  trace.clear();
  f.Step(0.1);
  EXPECT_EQ(trace, (Trace{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update", "a.LateUpdate",
                          "b.LateUpdate"}));
}

// A wait held for the next frame runs before anything of that frame, once; the app's loop may run
// it earlier, before it times the frame, and the frame then has none left to run.
TEST(ComponentLifecycle, WaitsHeldForTheNextFrameRunBeforeItsFirstHookOnce) {
  Trace trace;  // outlives the engine, whose shutdown still records
  EngineFixture f;
  f.engine.scenes().Register(
      "Main", [&](platform::Scene&) { GameObject::Create("a").AddComponent<Recorder>(trace, "a"); });
  f.engine.LoadFirstScene("Main");
  f.Step(0.1);
  trace.clear();
  // This test leaves the fixed step unset, so it does not pin how many FixedUpdate calls fall in a
  // 0.1 second frame. Dropping them keeps the comparison to the wait, Update and LateUpdate.
  const auto hooksAndWaits = [&] {
    Trace seen;
    for (const std::string& entry : trace)
      if (entry != "a.FixedUpdate") seen.push_back(entry);
    return seen;
  };
  f.engine.WaitBeforeNextFrame([&] { trace.push_back("wait"); });
  EXPECT_TRUE(trace.empty()) << "held, not run";
  f.Step(0.1);
  EXPECT_EQ(hooksAndWaits(), (Trace{"wait", "a.Update", "a.LateUpdate"}));
  trace.clear();
  f.engine.WaitBeforeNextFrame([&] { trace.push_back("wait"); });
  // Runs the wait before Step advances the clock. The single "wait" expected below shows that the
  // frame does not run it again.
  f.engine.FinishHeldWaits();
  f.Step(0.1);
  EXPECT_EQ(hooksAndWaits(), (Trace{"wait", "a.Update", "a.LateUpdate"}));
}

TEST(ComponentLifecycle, InactiveObjectsAwakeWhenFirstActivated) {
  Trace trace;  // outlives the engine, whose shutdown still records
  EngineFixture f;
  auto& parent = GameObject::Create("parent");
  // The parent must be inactive before the child gets its component. The child's own flag is
  // untouched, yet it counts as inactive through its parent, so its recorder gets no Awake.
  parent.SetActive(false);
  auto& child = GameObject::Create("child", &parent);
  child.AddComponent<Recorder>(trace, "c");
  EXPECT_TRUE(trace.empty());
  EXPECT_FALSE(child.activeInHierarchy());
  parent.SetActive(true);
  EXPECT_EQ(trace, (Trace{"c.Awake", "c.OnEnable"}));
  trace.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(trace, (Trace{"c.OnDisable", "c.OnEnable"})) << "Awake runs once";
}

TEST(ComponentLifecycle, DisabledComponentSkipsUpdatesButKeepsObject) {
  Trace trace;  // outlives the engine, whose shutdown still records
  EngineFixture f;
  auto& r = GameObject::Create("a").AddComponent<Recorder>(trace, "a");
  r.SetEnabled(false);
  f.Step();
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  trace.clear();
  // The disabled frame did not use up Start: it comes in the first frame that the component is
  // enabled for, after a second OnEnable but without a second Awake.
  r.SetEnabled(true);
  f.Step();
  EXPECT_EQ(trace, (Trace{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(ComponentLifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  Trace trace;  // outlives the engine, whose shutdown still records
  EngineFixture f;
  auto& victim = GameObject::Create("victim");
  victim.AddComponent<Recorder>(trace, "v");
  GameObject::Create("child", &victim).AddComponent<Recorder>(trace, "c");
  f.Step();
  trace.clear();
  platform::Destroy(&victim);
  EXPECT_EQ(f.engine.scenes().activeScene().Find("victim"), &victim) << "still there until the frame ends";
  EXPECT_TRUE(trace.empty());
  f.Step();
  // The child is torn down before its parent, and OnDisable precedes OnDestroy on both. The victim
  // reference is dead from here on, so the next check looks the object up by name.
  EXPECT_EQ(trace, (Trace{"c.OnDisable", "c.OnDestroy", "v.OnDisable", "v.OnDestroy"}))
      << "no Update for objects marked for destruction";
  EXPECT_EQ(f.engine.scenes().activeScene().Find("victim"), nullptr);
}

TEST(ComponentLifecycle, DestroyingAComponentLeavesItsObject) {
  Trace trace;  // outlives the engine, whose shutdown still records
  EngineFixture f;
  auto& object = GameObject::Create("o");
  auto& r = object.AddComponent<Recorder>(trace, "r");
  platform::Destroy(&r);
  f.Step();
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(f.engine.scenes().activeScene().Find("o"), &object);
  EXPECT_EQ(trace.back(), "r.OnDestroy");
}

TEST(ComponentLifecycle, InstantiateAwakesAfterTheTemplateIsBuilt) {
  Trace trace;  // outlives the engine, whose shutdown still records
  EngineFixture f;
  // A prefab is a function that builds a tree under the given parent and returns its root. Hooks
  // are held until it returns, then run from the root down, so Awake can rely on the finished
  // tree.
  platform::Prefab prefab = [&](GameObject* parent) -> GameObject& {
    auto& root = GameObject::Create("row", parent);
    root.AddComponent<Recorder>(trace, "row");
    GameObject::Create("label", &root).AddComponent<Recorder>(trace, "label");
    trace.push_back("built");
    return root;
  };
  auto& list = GameObject::Create("list");
  auto& row = platform::Instantiate(prefab, &list);
  EXPECT_EQ(row.parent(), &list);
  EXPECT_EQ(trace, (Trace{"built", "row.Awake", "row.OnEnable", "label.Awake", "label.OnEnable"}));
  EXPECT_NE(row.Find("label"), nullptr);
}

}  // namespace
}  // namespace glendrow::test
