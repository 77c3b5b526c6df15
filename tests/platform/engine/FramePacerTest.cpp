#include "platform/engine/FramePacer.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/FrameWaiter.h"
#include "platform/engine/Yield.h"

namespace glendrow::test {
namespace {

using namespace platform;

// Waits by moving the hand-stepped clock; an input event may be set to arrive at a clock time.
class ClockWaiter : public FrameWaiter {
 public:
  explicit ClockWaiter(ManualClock& clock) : clock_(clock) {}
  void Sleep(double seconds) override { clock_.Advance(seconds); }
  bool WaitForInput(double seconds) override {
    ++inputWaits;
    if (inputAt && *inputAt <= clock_.Now() + seconds) {
      clock_.Advance(std::max(0.0, *inputAt - clock_.Now()));
      return true;
    }
    clock_.Advance(seconds);
    return false;
  }
  std::optional<double> inputAt;
  int inputWaits = 0;

 private:
  ManualClock& clock_;
};

// Moves for a number of frames (an animation), asking for each next one.
class Mover : public Component {
 public:
  explicit Mover(int frames = 1 << 30) : frames_(frames) {}
  void Update() override {
    if (frames_-- > 0) Engine::Get().RequestNextFrame();
  }

 private:
  int frames_;
};

class Waiter : public Component {
 public:
  std::optional<double> resumedGameTime, resumedRealTime;
  Task WaitThenNote(bool realTime, double seconds) {
    if (realTime)
      co_await WaitForSecondsRealtime(seconds);
    else
      co_await WaitForSeconds(seconds);
    resumedGameTime = Time::time();
    resumedRealTime = Time::realtimeSinceStartup();
  }
};

struct PacedLoop {
  ManualClock clock;
  Engine engine{clock};
  ClockWaiter waiter{clock};
  std::optional<FramePacer> pacer;
  int frames = 0;

  explicit PacedLoop(double rate = 60) { pacer.emplace(clock, waiter, rate); }
  template <class Done>
  void RunUntil(Done done, int maxFrames = 10000) {
    while (!done() && frames < maxFrames) {
      engine.Frame();
      ++frames;
      pacer->WaitForNextFrame(engine);
    }
  }
};

TEST(FramePacerTest, FrameRateIsTheDisplaysCappedByTheSetting) {
  struct Case {
    int displayHz, maxFps;
    double rate;
  };
  for (const Case& c :
       {Case{60, 0, 60}, Case{0, 0, 60}, Case{144, 0, 144}, Case{60, 30, 30}, Case{75, 200, 75}}) {
    SCOPED_TRACE(std::to_string(c.displayHz) + " Hz, max " + std::to_string(c.maxFps));
    EXPECT_DOUBLE_EQ(FramePacer::FrameRate(c.displayHz, c.maxFps), c.rate);
  }
}

// While something moves, frames come at the rate and no faster, however quick each frame is,
// and input does not cut the wait short (it is queued for the next frame).
TEST(FramePacerTest, ABusyLoopRunsAtTheFrameRate) {
  for (double rate : {60.0, 30.0, 144.0}) {
    SCOPED_TRACE(rate);
    PacedLoop loop(rate);
    GameObject::Create("mover").AddComponent<Mover>();
    loop.waiter.inputAt = 0.5;
    loop.RunUntil([&] { return loop.clock.Now() >= 10; });
    EXPECT_NEAR(loop.frames, 10 * rate, 1);
    EXPECT_EQ(loop.waiter.inputWaits, 0);
  }
}

// A quiet loop sleeps, yet a waiting task goes on when its time has come, in game time or real
// time, scaled or not: the loop wakes for it rather than a frame or more later. The screen moves
// for a few frames first, so that the loop's own wake-ups do not fall on the task's time.
TEST(FramePacerTest, ATimedTaskResumesOnTimeWhileTheLoopSleeps) {
  struct Case {
    bool realTime;
    double timeScale;
    double gameTime, realTimeTaken;  // when the task goes on
  };
  for (const Case& c : {Case{false, 1, 2, 2}, Case{false, 0.5, 2, 4}, Case{true, 0.5, 1, 2}}) {
    SCOPED_TRACE(std::string(c.realTime ? "real" : "game") + " seconds at scale " +
                 std::to_string(c.timeScale));
    PacedLoop loop;
    Time::SetTimeScale(c.timeScale);
    GameObject::Create("mover").AddComponent<Mover>(5);
    auto& waiter = GameObject::Create("waiter").AddComponent<Waiter>();
    waiter.StartCoroutine(waiter.WaitThenNote(c.realTime, 2));
    loop.RunUntil([&] { return waiter.resumedGameTime.has_value(); });
    ASSERT_TRUE(waiter.resumedRealTime);
    EXPECT_NEAR(*waiter.resumedGameTime, c.gameTime, 1e-6);
    EXPECT_NEAR(*waiter.resumedRealTime, c.realTimeTaken, 1e-6);
    // Slept in long stretches: a paced loop that never slept would have run 60 frames a second.
    EXPECT_LE(loop.frames, c.realTimeTaken / FramePacer::kIdlePollSeconds + 8);
  }
}

TEST(FramePacerTest, InputWakesASleepingLoopAtOnce) {
  PacedLoop loop;
  std::optional<double> handledAt;
  loop.engine.AddHook(FramePhase::Input, [&] {
    if (!handledAt && loop.waiter.inputAt && loop.clock.Now() >= *loop.waiter.inputAt)
      handledAt = Time::realtimeSinceStartup();
  });
  loop.waiter.inputAt = 5.13;
  loop.RunUntil([&] { return handledAt.has_value(); });
  ASSERT_TRUE(handledAt);
  EXPECT_DOUBLE_EQ(*handledAt, 5.13);
  EXPECT_LE(loop.frames, 5.13 / FramePacer::kIdlePollSeconds + 3);
}

}  // namespace
}  // namespace glendrow::test
