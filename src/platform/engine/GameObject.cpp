/*
 * Builds the object tree and keeps its ownership, active state and scene pointers consistent. A
 * scene owns its root objects and a parent's transform owns the children, so creating or moving an
 * object means handing its unique_ptr to the right list. Changes of the active flag run down the
 * tree and reach each component through RefreshActivation. Destroy only marks objects and notifies
 * the engine, which frees them at the end of the frame.
 */
#include "platform/engine/GameObject.h"

#include <cassert>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"

namespace glendrow::platform {

GameObject::GameObject(std::string name, bool rect) : name_(std::move(name)) {
  if (rect)
    transform_ = std::make_unique<RectTransform>(*this);
  else
    transform_ = std::make_unique<Transform>(*this);
}

GameObject::~GameObject() {
  // Children first, so each component is gone before the object it points back to.
  transform_->children_.clear();
  components_.clear();
}

GameObject& GameObject::Create(std::string name, GameObject* parent) {
  return CreateIn(std::move(name), parent, false);
}

GameObject& GameObject::CreateUI(std::string name, GameObject* parent) {
  return CreateIn(std::move(name), parent, true);
}

GameObject& GameObject::CreateIn(std::string name, GameObject* parent, bool rect) {
  // Plain new, because the constructor is private and make_unique could not call it. The reference
  // stays valid when the pointer is moved into its owner's list.
  std::unique_ptr<GameObject> object(new GameObject(std::move(name), rect));
  GameObject& ref = *object;
  if (parent) {
    ref.scene_ = parent->scene_;
    ref.transform_->parent_ = parent->transform_.get();
    parent->transform_->children_.push_back(std::move(object));
  } else {
    Scene& scene = Engine::Get().scenes().creationTarget();
    ref.scene_ = &scene;
    scene.mutableRoots().push_back(std::move(object));
  }
  return ref;
}

GameObject* GameObject::parent() const {
  auto* p = transform_->parent();
  return p ? &p->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent())
    if (!o->active_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  RefreshActivation();
}

// The back pointer and the list entry must be in place before Register, which may run Awake at
// once, and Awake may look up components on this object.
void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* raw = component.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(component));
  Engine::Get().Register(raw);
}

void GameObject::MoveToScene(Scene* scene) {
  scene_ = scene;
  for (auto& child : transform_->children_) child->MoveToScene(scene);
}

void GameObject::RefreshActivation() {
  Engine& engine = Engine::Get();
  const bool active = activeInHierarchy();
  // Indexed, with the size read on each turn, because Awake or OnEnable may add components and
  // reallocate the list.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    // While a template is being built, Awake is left to EndBatch.
    if (active && !engine.batching() && c->ShouldAwake()) engine.Activate(c);
    c->RefreshEnabled();
    if (!active) c->StopAllCoroutines();
  }
  for (auto* child : transform_->children()) child->RefreshActivation();
}

void GameObject::MarkPendingDestroy() {
  pendingDestroy_ = true;
  for (auto& c : components_) c->pendingDestroy_ = true;
  for (auto& child : transform_->children_) child->MarkPendingDestroy();
}

// False means that the visitor asked to stop, and it ends the walk at every level. A skipped
// inactive subtree returns true, so its siblings are still visited.
bool GameObject::Walk(bool includeInactive, const std::function<bool(const GameObject&)>& visit) const {
  if (!includeInactive && !activeInHierarchy()) return true;
  if (!visit(*this)) return false;
  for (const auto& child : transform_->children_)
    if (!child->Walk(includeInactive, visit)) return false;
  return true;
}

// For "Panel/Title" the first turn finds the child Panel and leaves "Title"; the second finds
// Title and leaves nothing. An empty path gives this object itself. Among children of the same
// name the first one wins, and the search does not go back to try another.
GameObject* GameObject::Find(std::string_view path) const {
  const GameObject* current = this;
  while (!path.empty() && current) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (const auto& child : current->transform_->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(current);
}

std::string GameObject::path() const {
  const GameObject* p = parent();
  return p ? p->path() + "/" + name_ : name_;
}

// The marks count at once: the engine's loops skip these components from here on, though the
// memory stays until ProcessDestroys. A second call on the same object does nothing.
void Destroy(GameObject* object) {
  if (!object || object->pendingDestroy_) return;
  object->MarkPendingDestroy();
  Engine::Get().RequestDestroy();
}

void Destroy(Component* component) {
  if (!component || component->pendingDestroy()) return;
  component->pendingDestroy_ = true;
  Engine::Get().RequestDestroy();
}

void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  if (object->parent()) {
    // Only a whole tree moves to the persistent scene; a child goes with its root or not at all.
    Log::Warning("Not kept across scene loads: '" + object->path() + "' is not a root object");
    return;
  }
  Scene* from = object->scene();
  Scene& to = Engine::Get().scenes().persistentScene();
  if (from == &to) return;
  auto& roots = from->mutableRoots();
  for (auto it = roots.begin(); it != roots.end(); ++it)
    if (it->get() == object) {
      // The unique_ptr is moved out first, so the erase removes an empty entry and the object
      // lives on. The erase invalidates the iterator, hence the return inside the loop.
      to.mutableRoots().push_back(std::move(*it));
      roots.erase(it);
      object->MoveToScene(&to);
      return;
    }
}

// The batch holds back Awake until the prefab function has returned, so an Awake can find siblings
// and children that were built after its own component. A prefab that instantiates others only
// deepens the batch, and all of them awake when the outermost one ends.
GameObject& Instantiate(const Prefab& prefab, GameObject* parent) {
  Engine& engine = Engine::Get();
  engine.BeginBatch();
  GameObject& root = prefab(parent);
  engine.EndBatch();
  return root;
}

}  // namespace glendrow::platform
