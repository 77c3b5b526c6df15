/*
 * Ties a component's hooks and tasks to the state of its GameObject. RefreshEnabled alone decides
 * between OnEnable and OnDisable, and tasks go to the engine's scheduler with this component as
 * owner.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace glendrow::platform {

Transform& Component::transform() const {
  return gameObject_->transform();
}

RectTransform* Component::rectTransform() const {
  return gameObject_->rectTransform();
}

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  RefreshEnabled();
}

// Tells which hook was delivered last, so it is false before Awake even when enabled() is true.
bool Component::isActiveAndEnabled() const {
  return enabledDelivered_;
}

bool Component::ShouldAwake() const {
  return !awoken_ && !destroyed_ && gameObject_->activeInHierarchy();
}

void Component::RefreshEnabled() {
  const bool want = enabled_ && awoken_ && !destroyed_ && gameObject_->activeInHierarchy();
  if (want == enabledDelivered_) return;
  // Recorded before the hook runs, so a hook that calls SetEnabled compares against the new state.
  // SetEnabled(false) inside OnEnable therefore delivers OnDisable.
  enabledDelivered_ = want;
  if (want)
    OnEnable();
  else
    OnDisable();
}

TaskId Component::StartCoroutine(Task task) {
  return StartCoroutine({}, std::move(task));
}

TaskId Component::StartCoroutine(std::string name, Task task) {
  // A refused task returns the id 0.
  if (!gameObject_->activeInHierarchy() || destroyed_) {
    // A task on a hidden or destroyed object would never be resumed; it is dropped at once.
    Log::Warning("Task not started: object '" + gameObject_->path() + "' is inactive" +
                 (name.empty() ? std::string() : " (task " + name + ")"));
    return 0;
  }
  return Engine::Get().tasks().Start(this, std::move(name), std::move(task));
}

void Component::StopCoroutine(const std::string& name) {
  Engine::Get().tasks().StopNamed(this, name);
}

void Component::StopCoroutine(TaskId id) {
  Engine::Get().tasks().Stop(id);
}

void Component::StopAllCoroutines() {
  // Does nothing when there is no current engine.
  if (auto* engine = Engine::Current()) engine->tasks().StopAll(this);
}

}  // namespace glendrow::platform
