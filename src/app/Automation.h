#pragma once
// The automation driver: runs a script's steps against the running app, as a task of a component
// that survives scene loads. Steps act the way a visitor would (taps and drags are pointer events
// injected into the EventSystem at the object's centre) and check what the screens show. The first
// step that fails ends the run: its line, the step and what was seen go to stderr, and the exit
// code is 1. Objects are named by their path in the scene, "Canvas/Panel/Button".
//
// Steps that act (tap, drag, back) return once the frame that handled them has ended, so a scene
// load they cause has happened when the next step runs; animations still need a wait-until.

#include <functional>
#include <string>
#include <vector>

#include "app/AutomationScript.h"
#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace glendrow::platform {
class GameObject;
class ScriptedCamera;
}  // namespace glendrow::platform

namespace glendrow::app {

struct AutomationHooks {
  std::function<void(double latitude, double longitude)> setLocation;
  std::function<std::vector<std::string>(std::size_t count)> logTail;
  // The camera the script puts pictures in front of, installed as the app's camera.
  std::function<platform::ScriptedCamera&()> camera;
};

struct AutomationResult {
  bool finished = false;  // the last step (or quit) was reached, or a step failed
  int exitCode = 0;
  std::string failure;  // "script line N: STEP: what was seen"
};

class Automation : public platform::Component {
 public:
  Automation(AutomationScript script, AutomationHooks hooks);

  const AutomationResult& result() const { return result_; }
  // The step being run, for a report when the app ends the run by itself.
  const AutomationStep* currentStep() const { return current_; }
  // The label of the last `mark` step, for the frame times; empty before one.
  const std::string& mark() const { return mark_; }

  void Start() override;

 private:
  platform::Task Run();
  platform::Task Execute(const AutomationStep& step);
  platform::Task Tap(const std::string& path);
  platform::Task Drag(const std::string& path, platform::Vector2 delta, double seconds);
  platform::Task WaitUntil(const std::vector<std::string>& args);
  platform::Task QrDecoderLoaded();
  void Expect(const AutomationStep& step);
  std::string LayoutSeen() const;
  void Screenshot(const std::string& file);
  // Every text on the screen (labels active in the hierarchy), one a line: PATH, a tab, the text.
  void WriteTexts(const std::string& file);
  void ShowToCamera(const std::string& command, const std::string& what);
  void SetPreference(const std::string& key, int value);
  // A visible UI object in a scene with an EventSystem, or failure_ set.
  platform::GameObject* Target(const std::string& path);
  // The centre of a visible UI object on screen, or failure_ set.
  bool ScreenCentre(const std::string& path, platform::Vector2& centre);
  platform::GameObject* Find(const std::string& path) const;
  // Empty when the condition holds; else what was seen.
  std::string Seen(const std::string& what, const std::vector<std::string>& args) const;

  AutomationScript script_;
  AutomationHooks hooks_;
  AutomationResult result_;
  const AutomationStep* current_ = nullptr;
  std::string failure_;
  bool quit_ = false;
  std::string mark_;
};

}  // namespace glendrow::app
