#pragma once
// A named node of a scene: owns its transform (a RectTransform for UI objects) and its
// components; its children are owned through the transform. The active flag of an object and
// of all its ancestors decides activeInHierarchy, and with it which hooks run.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentCast.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"

namespace glendrow::platform {

class Scene;

class GameObject {
 public:
  // A new root object in the scene being built (or the active scene), or a child of parent.
  static GameObject& Create(std::string name, GameObject* parent = nullptr);
  static GameObject& CreateUI(std::string name, GameObject* parent = nullptr);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  Transform& transform() const { return *transform_; }
  RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(transform_.get()); }
  GameObject* parent() const;
  Scene* scene() const { return scene_; }

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  bool pendingDestroy() const { return pendingDestroy_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Walk(includeInactive, [&](const GameObject& o) { return !(found = o.GetComponent<T>()); });
    return found;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    Walk(includeInactive, [&](const GameObject& o) {
      for (const auto& c : o.components_)
        if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) found.push_back(t);
      return true;
    });
    return found;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent())
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // A descendant by a relative path of names, "Panel/Title"; nullptr when there is none.
  GameObject* Find(std::string_view path) const;
  // This object's path from its scene root, "Canvas/Panel/Title".
  std::string path() const;

 private:
  friend class Transform;
  friend class Scene;
  friend class Engine;
  friend void Destroy(GameObject* object);
  friend void DontDestroyOnLoad(GameObject* object);
  GameObject(std::string name, bool rect);
  static GameObject& CreateIn(std::string name, GameObject* parent, bool rect);
  void Attach(std::unique_ptr<Component> component);
  void MoveToScene(Scene* scene);
  void RefreshActivation();
  void MarkPendingDestroy();
  // Pre-order walk; the visitor returns false to stop.
  bool Walk(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const;

  std::string name_;
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  Scene* scene_ = nullptr;
  bool active_ = true;
  bool pendingDestroy_ = false;
};

// Queues destruction for the end of the frame (the object keeps working until then).
void Destroy(GameObject* object);
void Destroy(Component* component);
// Keeps a root object (with its subtree) alive across scene loads.
void DontDestroyOnLoad(GameObject* object);

// A template: a function that builds a fresh subtree under the given parent and returns its root.
using Prefab = std::function<GameObject&(GameObject* parent)>;
// Builds the template; Awake and OnEnable of the new components run after it is complete.
GameObject& Instantiate(const Prefab& prefab, GameObject* parent = nullptr);

template <class T>
T* Component::GetComponent() const {
  return gameObject_->GetComponent<T>();
}

}  // namespace glendrow::platform
