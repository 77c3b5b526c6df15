#pragma once
// Behaviour attached to a GameObject. The engine calls the hooks in creation order within each
// phase of the frame (see Engine.h): Awake when the object first becomes active, OnEnable /
// OnDisable on every change of the effective enabled state, Start once before the first Update,
// OnDestroy when the object or component is destroyed. Tasks started here end with it.

#include <string>

#include "platform/engine/Task.h"
#include "platform/engine/TaskScheduler.h"

namespace glendrow::platform {

class GameObject;
class Transform;
class RectTransform;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  RectTransform* rectTransform() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;
  bool pendingDestroy() const { return pendingDestroy_; }

  template <class T>
  T* GetComponent() const;

  TaskId StartCoroutine(Task task);
  TaskId StartCoroutine(std::string name, Task task);
  void StopCoroutine(const std::string& name);
  void StopCoroutine(TaskId id);
  void StopAllCoroutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend void Destroy(Component* component);
  bool ShouldAwake() const;
  void RefreshEnabled();

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledDelivered_ = false;  // whether OnEnable was the last of OnEnable/OnDisable we called
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
  std::size_t registryIndex_ = 0;
};

}  // namespace glendrow::platform
