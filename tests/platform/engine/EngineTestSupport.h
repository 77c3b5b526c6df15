#pragma once
// An engine on a hand-stepped clock whose input phase processes the current EventSystem, as the
// app's input hook does, and a component that records its hooks into a shared trace.

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/EventSystem.h"

namespace glendrow::test {

struct EngineFixture {
  EngineFixture() { engine.AddHook(platform::FramePhase::Input, platform::EventSystem::ProcessCurrent); }

  platform::ManualClock clock;
  platform::Engine engine{clock};
  // One frame of dt seconds.
  void Step(double dt = 0.1) {
    clock.Advance(dt);
    engine.Frame();
  }
  void Steps(int frames, double dt = 0.1) {
    for (int i = 0; i < frames; ++i) Step(dt);
  }
};

class Recorder : public platform::Component {
 public:
  Recorder(std::vector<std::string>& trace, std::string tag) : trace_(trace), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) { trace_.push_back(tag_ + "." + hook); }
  std::vector<std::string>& trace_;
  std::string tag_;
};

}  // namespace glendrow::test
