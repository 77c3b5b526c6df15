#pragma once
// Position in the hierarchy and in space. A transform owns its children's GameObjects; the
// order of the children is the sibling order (UI draws and hit-tests by it).
// Space is 2D with a z for depth: position, uniform-free scale and a rotation about z in degrees.

#include <memory>
#include <vector>

#include "platform/engine/Geometry.h"

namespace glendrow::platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner);
  virtual ~Transform();
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform* parent() const { return parent_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform& GetChild(int index) const;
  std::vector<GameObject*> children() const;

  virtual Vector3 localPosition() const { return localPosition_; }
  virtual void SetLocalPosition(Vector3 position) { localPosition_ = position; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 scale) { localScale_ = scale; }
  float localRotation() const { return localRotation_; }  // degrees about z, counter-clockwise
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }

  // World space: the parent chain applied to the local values.
  Vector3 position() const;
  void SetPosition(Vector3 world);
  Vector2 lossyScale() const;
  float rotation() const;
  Vector2 TransformPoint(Vector2 local) const;
  Vector2 InverseTransformPoint(Vector2 world) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  // Moves this object under a new parent (nullptr: the root of its scene).
  void SetParent(Transform* parent, bool worldPositionStays = false);
  bool IsChildOf(const Transform& other) const;

 private:
  friend class GameObject;
  friend class Scene;
  friend class Engine;
  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  Vector3 localPosition_;
  Vector3 localScale_{1, 1, 1};
  float localRotation_ = 0;
};

}  // namespace glendrow::platform
