/*
 * Loads scenes one frame at a time and checks when the switch happens and which objects live
 * through it. SceneFixture registers two builders, "Start" and "Routes", whose recorders write
 * their lifecycle calls into a shared trace. A test asks for a scene, steps the engine, then reads
 * the trace or looks objects up by name. LoadScene only leaves a request, which a later Step
 * carries out, so a Step has to stand between the request and its check. The seeded Random ranges
 * are tested at the end.
 */
#include <gtest/gtest.h>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Random.h"

namespace glendrow::test {
namespace {

using namespace platform;
using Trace = std::vector<std::string>;

// The long-lived service pattern: the first one registers and survives loads; a newcomer made
// by a later load of the same scene destroys its own object.
class Service : public Component {
 public:
  static inline Service* instance = nullptr;
  // A mark set by the tests. Service does not touch it, so finding the same number after a load
  // shows that the first instance kept its state.
  int loads = 0;
  void Awake() override {
    // The newcomer must return before the assignment below, or instance would move from the
    // surviving service to an object about to be destroyed.
    if (instance) {
      Destroy(&gameObject());
      return;
    }
    instance = this;
    DontDestroyOnLoad(&gameObject());
  }
  void OnDestroy() override {
    // A discarded newcomer gets OnDestroy too; without this test it would clear the registration
    // of the service that stays.
    if (instance == this) instance = nullptr;
  }
};

struct SceneFixture : ::testing::Test {
  // Declared before the engine so that it is destroyed after it: recorders still add OnDestroy
  // entries while the engine shuts down.
  Trace trace;
  EngineFixture f;
  SceneFixture() {
    // The static outlives the fixture, and a pointer left in it would make the next test's first
    // service destroy itself.
    Service::instance = nullptr;
    // The builder runs again when the scene is loaded again, so a second load of "Start" makes a
    // second Service.
    f.engine.scenes().Register("Start", [this](Scene&) {
      GameObject::Create("service").AddComponent<Service>();
      GameObject::Create("screen").AddComponent<Recorder>(trace, "start");
    });
    f.engine.scenes().Register(
        "Routes", [this](Scene&) { GameObject::Create("screen").AddComponent<Recorder>(trace, "routes"); });
  }
};

TEST_F(SceneFixture, LoadTakesEffectAtTheEndOfTheFrame) {
  Time::SetFixedDeltaTime(100);  // keep FixedUpdate out of the trace
  f.engine.LoadFirstScene("Start");
  // Takes the start recorder through its first frame, so that its Awake, OnEnable and Start
  // entries are gone with the clear below.
  f.Step();
  trace.clear();
  struct Loader : Component {
    void Update() override { Engine::Get().scenes().LoadScene("Routes"); }
  };
  GameObject::Create("loader").AddComponent<Loader>();
  f.Step();
  EXPECT_EQ(f.engine.scenes().activeScene().name(), "Routes");
  EXPECT_EQ(trace, (Trace{"start.Update", "start.LateUpdate", "start.OnDisable", "start.OnDestroy",
                          "routes.Awake", "routes.OnEnable"}))
      << "the old scene runs its whole frame, then goes; the new one awakes at once";
  trace.clear();
  f.Step();
  EXPECT_EQ(trace.front(), "routes.Start");
}

TEST_F(SceneFixture, OnlyPersistentObjectsSurviveALoad) {
  f.engine.LoadFirstScene("Start");
  Service* first = Service::instance;
  ASSERT_NE(first, nullptr);
  first->loads = 7;
  f.engine.scenes().LoadScene("Routes");
  f.Step();
  EXPECT_EQ(f.engine.scenes().activeScene().Find("screen")->GetComponent<Recorder>() != nullptr, true);
  EXPECT_EQ(f.engine.scenes().activeScene().Find("service"), nullptr);
  EXPECT_EQ(f.engine.scenes().persistentScene().Find("service"), &first->gameObject());
  EXPECT_EQ(FindObjectsOfType<Service>().size(), 1u);
}

TEST_F(SceneFixture, NewcomerServiceDestroysItselfAndTheFirstKeepsItsState) {
  f.engine.LoadFirstScene("Start");
  Service* first = Service::instance;
  first->loads = 3;
  f.engine.scenes().LoadScene("Routes");
  f.Step();
  f.engine.scenes().LoadScene("Start");
  f.Step();
  // The load runs so late in the frame that a Destroy made by the newcomer's Awake is left for the
  // next Step, so here the object can still be found, marked as pending.
  GameObject* newcomer = f.engine.scenes().activeScene().Find("service");
  ASSERT_NE(newcomer, nullptr) << "the newcomer's object lives until the frame ends";
  EXPECT_TRUE(newcomer->pendingDestroy());
  f.Step();
  EXPECT_EQ(f.engine.scenes().activeScene().Find("service"), nullptr);
  auto services = FindObjectsOfType<Service>();
  ASSERT_EQ(services.size(), 1u);
  EXPECT_EQ(services.front(), first);
  EXPECT_EQ(first->loads, 3);
  EXPECT_EQ(Service::instance, first);
}

TEST_F(SceneFixture, LastRequestOfAFrameWins) {
  f.engine.LoadFirstScene("Start");
  f.engine.scenes().LoadScene("Routes");
  // Replaces the request above. Had the first one been carried out instead, the active scene would
  // be Routes.
  f.engine.scenes().LoadScene("Start");
  f.Step();
  EXPECT_EQ(f.engine.scenes().activeScene().name(), "Start");
}

// A scene whose files are still on their way: the screen before it runs on (and frames keep
// coming) until the check says ready, and a request made meanwhile for another scene wins.
TEST_F(SceneFixture, ALoadWaitsUntilItsSceneIsReady) {
  bool arrived = false;
  f.engine.scenes().Register(
      "Game", [this](Scene&) { GameObject::Create("screen").AddComponent<Recorder>(trace, "game"); },
      [&arrived] { return arrived; });
  f.engine.LoadFirstScene("Start");
  LogCapture log;
  f.engine.scenes().LoadScene("Game");
  f.Steps(3);
  EXPECT_EQ(f.engine.scenes().activeScene().name(), "Start");
  ASSERT_NE(f.engine.scenes().activeScene().Find("screen"), nullptr) << "the start screen is kept";
  // While a load waits, the engine has to go on asking for frames, since the readiness check is
  // polled from them.
  EXPECT_TRUE(f.engine.nextFrameRequested());
  EXPECT_TRUE(log.Contains("Scene 'Game' waits for its files"));
  arrived = true;
  f.Step();
  EXPECT_EQ(f.engine.scenes().activeScene().name(), "Game");
  EXPECT_FALSE(f.engine.scenes().loadPending());

  arrived = false;
  // Goes to Routes first, so that finding Start active below proves a load took place and not that
  // the old scene merely stayed.
  f.engine.scenes().LoadScene("Routes");
  f.Step();
  f.engine.scenes().LoadScene("Game");
  f.Step();
  f.engine.scenes().LoadScene("Start");
  f.Step();
  EXPECT_EQ(f.engine.scenes().activeScene().name(), "Start") << "the later request replaced the waiting one";
  // The files of the replaced request arrive late; that must not bring Game back.
  arrived = true;
  f.Step();
  EXPECT_EQ(f.engine.scenes().activeScene().name(), "Start");
}

// An unknown name leaves the current scene running and shows up in the log.
TEST_F(SceneFixture, UnknownSceneIsRefusedWithAnError) {
  f.engine.LoadFirstScene("Start");
  LogCapture log;
  f.engine.scenes().LoadScene("Nowhere");
  f.Step();
  EXPECT_EQ(f.engine.scenes().activeScene().name(), "Start");
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(SceneFixture, AChildIsNotKeptAcrossALoadOnItsOwn) {
  f.engine.LoadFirstScene("Start");
  LogCapture log;
  auto& root = GameObject::Create("holder");
  GameObject& child = GameObject::Create("part", &root);
  // Refused because the object has a parent; the log gives its path, and the child stays in the
  // scene that owns its root.
  DontDestroyOnLoad(&child);
  EXPECT_TRUE(log.Contains("'holder/part' is not a root object"));
  f.engine.scenes().LoadScene("Routes");
  f.Step();
  EXPECT_EQ(f.engine.scenes().persistentScene().Find("holder"), nullptr);
  EXPECT_EQ(f.engine.scenes().activeScene().Find("holder"), nullptr) << "it went with its scene";
}

TEST(EngineShutdown, DestroysPersistentObjectsToo) {
  // Lives outside the block so that it can be read after the fixture's destructor has shut the
  // engine down.
  Trace trace;
  {
    EngineFixture f;
    auto& o = GameObject::Create("kept");
    o.AddComponent<Recorder>(trace, "kept");
    DontDestroyOnLoad(&o);
  }
  EXPECT_EQ(trace.back(), "kept.OnDestroy");
}

// Integer ranges leave out their upper bound, so Range(-3, 4) gives -3 to 3; for floats the test
// lets both bounds occur.
TEST(Random, RangesStayInsideTheirBoundsAndRepeatWithTheSeed) {
  Random::InitState(42);
  std::vector<int> first;
  for (int i = 0; i < 200; ++i) {
    int v = Random::Range(-3, 4);
    ASSERT_GE(v, -3);
    ASSERT_LT(v, 4);
    first.push_back(v);
  }
  // With seven possible values, 200 fair draws would miss 3 about once in 10^13 runs, and the
  // fixed seed makes the outcome repeatable.
  EXPECT_NE(std::count(first.begin(), first.end(), 3), 0) << "the top of the half-open range is reached";
  Random::InitState(42);
  for (int i = 0; i < 200; ++i) ASSERT_EQ(Random::Range(-3, 4), first[static_cast<std::size_t>(i)]);
  // Equal bounds leave nothing to draw from, and the bound itself comes back.
  EXPECT_EQ(Random::Range(5, 5), 5);
  for (int i = 0; i < 200; ++i) {
    float v = Random::Range(0.5f, 1.5f);
    ASSERT_GE(v, 0.5f);
    ASSERT_LE(v, 1.5f);
  }
}

}  // namespace
}  // namespace glendrow::test
