#pragma once
// Transition animations of a screen, built in code by the scene: named states, each with a
// duration, tracks that move a value from one end to the other over a span of the state (a
// layout position, a canvas group's alpha, a scale), and events at given times that call an
// operation, such as loading the next screen at the end of a slide-out.
//
// Play restarts a state; its events fire once per play, in time order, also when one long frame
// jumps past several of them. An event that plays another state ends the old state's events.
// A finished state holds its last pose, or plays its `next` state. Triggers choose a state through
// transitions; a trigger no transition takes yet stays set until one does. The animator advances
// in Update with game (scaled) time; the entry state plays whenever the animator is enabled.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace glendrow::platform {

class CanvasGroup;
class RectTransform;
class Transform;

class Animator : public Component {
 public:
  enum class Ease { Linear, InOut };
  static constexpr float kStateEnd = std::numeric_limits<float>::infinity();

  struct Track {
    float startTime = 0;
    float endTime = kStateEnd;  // clamped to the state's duration
    Ease ease = Ease::Linear;
    std::function<void(float progress)> apply;
  };
  struct Event {
    float time = 0;
    std::function<void()> call;
  };
  struct State {
    std::string name;
    float duration = 0;
    std::vector<Track> tracks;
    std::vector<Event> events;  // kept in time order
    std::string next;           // played when this state ends; empty: hold the last pose

    State& Move(RectTransform& target, Vector2 from, Vector2 to, Ease ease = Ease::Linear,
                float startTime = 0, float endTime = kStateEnd);
    State& Fade(CanvasGroup& target, float from, float to, Ease ease = Ease::Linear, float startTime = 0,
                float endTime = kStateEnd);
    State& Scale(Transform& target, Vector3 from, Vector3 to, Ease ease = Ease::Linear, float startTime = 0,
                 float endTime = kStateEnd);
    // An event at a time in seconds (past the duration: at the end); same times fire in order added.
    State& At(float time, std::function<void()> call);
    // An event when the state ends.
    State& AtEnd(std::function<void()> call) { return At(duration, std::move(call)); }
  };

  State& AddState(std::string name, float duration);
  // A trigger that plays toState from fromState; from any state when fromState is empty.
  void AddTransition(std::string trigger, std::string toState, std::string fromState = {});
  void SetEntryState(std::string name);

  void Play(const std::string& stateName);
  void SetTrigger(const std::string& name);

  // Empty before any state has played.
  const std::string& currentStateName() const;
  // Time into the current state as a share of its duration, 0..1.
  float normalizedTime() const;
  // A state is playing and has not reached its end yet.
  bool isPlaying() const { return current_ && !finished_; }

  void OnEnable() override;
  void Update() override;

 private:
  struct Transition {
    std::string trigger, to, from;
  };
  State* Find(const std::string& name) const;
  void Advance(float dt);
  void ApplyTracks() const;
  void FireDueEvents();
  void TakeTransitions();

  std::vector<std::unique_ptr<State>> states_;
  std::vector<Transition> transitions_;
  std::vector<std::string> triggers_;
  std::string entry_;
  State* current_ = nullptr;
  float time_ = 0;
  std::size_t nextEvent_ = 0;
  bool finished_ = false;
  std::uint64_t plays_ = 0;
};

}  // namespace glendrow::platform
