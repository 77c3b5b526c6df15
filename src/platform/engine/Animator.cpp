/*
 * Plays named states by moving one clock, time_, through the current state's tracks and events.
 * Each Update first takes waiting triggers, then advances the clock, applies the tracks and fires
 * the events now due. Every start goes through Play, which resets the clock and raises plays_.
 * Code that calls out to events compares plays_ before and after, to notice that a callback has
 * started another play.
 */
#include "platform/engine/Animator.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/CanvasGroup.h"

namespace glendrow::platform {
namespace {

// InOut starts and ends slowly: a t of 0.25 gives 0.0625 * 2.5 = 0.15625, while 0.5 stays 0.5.
float Eased(Animator::Ease ease, float t) {
  return ease == Animator::Ease::InOut ? t * t * (3 - 2 * t) : t;
}

template <class T>
T Mix(T from, T to, float t) {
  return from + (to - from) * t;
}

Animator::Track MakeTrack(Animator::Ease ease, float startTime, float endTime,
                          std::function<void(float)> apply) {
  return {startTime, endTime, ease, std::move(apply)};
}

}  // namespace

Animator::State& Animator::State::Move(RectTransform& target, Vector2 from, Vector2 to, Ease ease,
                                       float startTime, float endTime) {
  // The track keeps a reference to the target, so the target must outlive every play of this
  // state.
  tracks.push_back(MakeTrack(ease, startTime, endTime,
                             [&target, from, to](float t) { target.SetAnchoredPosition(Mix(from, to, t)); }));
  return *this;
}

Animator::State& Animator::State::Fade(CanvasGroup& target, float from, float to, Ease ease, float startTime,
                                       float endTime) {
  tracks.push_back(
      MakeTrack(ease, startTime, endTime, [&target, from, to](float t) { target.alpha = Mix(from, to, t); }));
  return *this;
}

Animator::State& Animator::State::Scale(Transform& target, Vector3 from, Vector3 to, Ease ease,
                                        float startTime, float endTime) {
  tracks.push_back(MakeTrack(ease, startTime, endTime,
                             [&target, from, to](float t) { target.SetLocalScale(Mix(from, to, t)); }));
  return *this;
}

Animator::State& Animator::State::At(float time, std::function<void()> call) {
  // upper_bound finds the place after events of the same time, which keeps them in the order
  // added.
  auto after = std::upper_bound(events.begin(), events.end(), time,
                                [](float t, const Event& e) { return t < e.time; });
  events.insert(after, Event{time, std::move(call)});
  return *this;
}

Animator::State& Animator::AddState(std::string name, float duration) {
  // Each state has its own allocation, so the returned reference and current_ stay valid when more
  // states are added.
  states_.push_back(std::make_unique<State>());
  State& state = *states_.back();
  state.name = std::move(name);
  state.duration = std::max(0.f, duration);
  return state;
}

void Animator::AddTransition(std::string trigger, std::string toState, std::string fromState) {
  transitions_.push_back({std::move(trigger), std::move(toState), std::move(fromState)});
}

void Animator::SetEntryState(std::string name) {
  entry_ = std::move(name);
  // Covers an animator enabled before its entry state was named; otherwise OnEnable plays it.
  if (isActiveAndEnabled() && !current_) Play(entry_);
}

Animator::State* Animator::Find(const std::string& name) const {
  for (const auto& state : states_)
    if (state->name == name) return state.get();
  return nullptr;
}

void Animator::Play(const std::string& stateName) {
  State* state = Find(stateName);
  // An unknown name leaves the current play running untouched.
  if (!state) {
    Log::Warning("Animator state not found: " + stateName);
    return;
  }
  current_ = state;
  time_ = 0;
  nextEvent_ = 0;
  finished_ = false;
  ++plays_;
  // Shows the pose of time 0 at once, without waiting for the next Update.
  ApplyTracks();
}

void Animator::SetTrigger(const std::string& name) {
  if (std::find(triggers_.begin(), triggers_.end(), name) == triggers_.end()) triggers_.push_back(name);
  TakeTransitions();
}

void Animator::TakeTransitions() {
  for (auto trigger = triggers_.begin(); trigger != triggers_.end(); ++trigger)
    for (const Transition& t : transitions_)
      if (t.trigger == *trigger && (t.from.empty() || (current_ && t.from == current_->name))) {
        // The trigger is used up before Play, and the return is needed because erase invalidates
        // the iterator. One call thus takes at most one transition, the earliest set trigger that
        // matches.
        triggers_.erase(trigger);
        Play(t.to);
        return;
      }
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return current_ ? current_->name : none;
}

float Animator::normalizedTime() const {
  if (!current_) return 0;
  return current_->duration > 0 ? time_ / current_->duration : 1.f;
}

void Animator::OnEnable() {
  if (!entry_.empty()) Play(entry_);
}

void Animator::Update() {
  TakeTransitions();
  Advance(static_cast<float>(Time::deltaTime()));
  // Frames are requested only while a state is running, so a held pose asks for none.
  if (current_ && !finished_) Engine::Get().RequestNextFrame();
}

void Animator::Advance(float dt) {
  if (!current_ || finished_) return;
  // Time past the end is dropped, not carried into the next state: 0.25 + 0.1 in a state of 0.3
  // stops at 0.3, and next begins at 0.
  time_ = std::min(time_ + dt, current_->duration);
  ApplyTracks();
  const std::uint64_t play = plays_;
  FireDueEvents();
  // If an event started a play, time_ and current_ already belong to it and must not be finished
  // here.
  if (play != plays_ || time_ < current_->duration || nextEvent_ < current_->events.size()) return;
  finished_ = true;
  if (!current_->next.empty()) Play(current_->next);
}

void Animator::ApplyTracks() const {
  for (const Track& track : current_->tracks) {
    // Resolves kStateEnd to the duration. In a 0.5 second state, a track from 0.1 to the end spans
    // 0.4 and is halfway at 0.3. A track without a span jumps from 0 to 1 at its start time.
    const float end = std::min(track.endTime, current_->duration);
    const float span = end - track.startTime;
    const float t = span > 0 ? std::clamp((time_ - track.startTime) / span, 0.f, 1.f)
                             : (time_ >= track.startTime ? 1.f : 0.f);
    track.apply(Eased(track.ease, t));
  }
}

// Stops as soon as an event plays a state (this one again included): the old play is over.
void Animator::FireDueEvents() {
  const std::uint64_t play = plays_;
  const State* state = current_;
  while (nextEvent_ < state->events.size() &&
         std::min(state->events[nextEvent_].time, state->duration) <= time_) {
    // nextEvent_ moves on before the call, so an event cannot fire twice in one play.
    const auto call = state->events[nextEvent_++].call;  // a copy: the call may add events
    if (call) call();
    if (play != plays_) return;
  }
}

}  // namespace glendrow::platform
