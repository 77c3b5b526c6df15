/*
 * Computes world values by walking the parent chain on every call, so nothing is cached and a
 * change to an ancestor shows at once. Points go through 2D affine matrices, while z, rotation and
 * lossy scale are accumulated separately. Hierarchy edits move the owning unique_ptr between a
 * parent's children_ and the scene's roots, so parent_ and the list that holds the object have to
 * change together.
 */
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace glendrow::platform {
namespace {

// 2D affine map: [a c tx; b d ty].
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine operator*(const Affine& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  Affine Inverse() const {
    float det = a * d - b * c;
    // A zero determinant, as from a zero scale on one axis, has no inverse; the identity is
    // returned and points then pass through unchanged.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
};

// Scales first, then rotates, then translates: with scale 2, rotation 90 and position (5, 0), the
// point (1, 0) goes to (2, 0), then (0, 2), then (5, 2).
Affine LocalMatrix(const Transform& t) {
  const float r = t.localRotation() * std::numbers::pi_v<float> / 180.f;
  const float cs = std::cos(r), sn = std::sin(r);
  const Vector3 s = t.localScale(), p = t.localPosition();
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y};
}

Affine WorldMatrix(const Transform* t) {
  Affine m;
  // Each ancestor is multiplied on the left, so its map applies after those below it; a null t
  // gives the identity.
  for (; t; t = t->parent()) m = LocalMatrix(*t) * m;
  return m;
}

}  // namespace

Transform::Transform(GameObject& owner) : gameObject_(&owner) {}
Transform::~Transform() = default;

Transform& Transform::GetChild(int index) const {
  assert(index >= 0 && index < childCount());
  return children_[static_cast<std::size_t>(index)]->transform();
}

std::vector<GameObject*> Transform::children() const {
  std::vector<GameObject*> out;
  out.reserve(children_.size());
  for (const auto& child : children_) out.push_back(child.get());
  return out;
}

Vector3 Transform::position() const {
  Vector2 p = WorldMatrix(parent_).Apply(localPosition().xy());
  float z = localPosition().z;
  for (auto* t = parent_; t; t = t->parent_) z += t->localPosition().z;
  return {p.x, p.y, z};
}

void Transform::SetPosition(Vector3 world) {
  Vector2 local = WorldMatrix(parent_).Inverse().Apply(world.xy());
  float z = world.z;
  for (auto* t = parent_; t; t = t->parent_) z -= t->localPosition().z;
  SetLocalPosition({local.x, local.y, z});
}

Vector2 Transform::lossyScale() const {
  Vector2 s{1, 1};
  for (auto* t = this; t; t = t->parent_) s = Vector2::Scale(s, t->localScale().xy());
  return s;
}

float Transform::rotation() const {
  float r = 0;
  for (auto* t = this; t; t = t->parent_) r += t->localRotation();
  return r;
}

Vector2 Transform::TransformPoint(Vector2 local) const {
  return WorldMatrix(this).Apply(local);
}

Vector2 Transform::InverseTransformPoint(Vector2 world) const {
  return WorldMatrix(this).Inverse().Apply(world);
}

int Transform::GetSiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : gameObject_->scene()->roots();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == gameObject_) return static_cast<int>(i);
  return -1;
}

void Transform::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : gameObject_->scene()->mutableRoots();
  auto it =
      std::find_if(siblings.begin(), siblings.end(), [this](auto& s) { return s.get() == gameObject_; });
  if (it == siblings.end()) return;
  auto self = std::move(*it);
  siblings.erase(it);
  // The object is already out of the list, so size() is the last valid slot: in a list of 3, index
  // 3 clamps to 2 and the object ends up last.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, std::move(self));
}

void Transform::SetAsLastSibling() {
  SetSiblingIndex(parent_ ? parent_->childCount() : static_cast<int>(gameObject_->scene()->roots().size()));
}

bool Transform::IsChildOf(const Transform& other) const {
  for (auto* t = this; t; t = t->parent_)
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // IsChildOf also counts the object itself, so this refuses both itself and its descendants as
  // parents; either would make a cycle of owners.
  if (parent == parent_ || (parent && parent->IsChildOf(*this))) return;
  // Has to be read before the move, since position() depends on parent_.
  const Vector3 world = position();
  Scene* scene = gameObject_->scene();
  auto& from = parent_ ? parent_->children_ : scene->mutableRoots();
  auto it = std::find_if(from.begin(), from.end(), [this](auto& s) { return s.get() == gameObject_; });
  if (it == from.end()) return;
  auto self = std::move(*it);
  from.erase(it);
  if (parent) {
    parent->children_.push_back(std::move(self));
    gameObject_->MoveToScene(parent->gameObject().scene());
  } else {
    scene->mutableRoots().push_back(std::move(self));
  }
  parent_ = parent;
  // Only the position is kept: local rotation and scale stay as they are, so the world rotation
  // and size can still change under the new parent.
  if (worldPositionStays) SetPosition(world);
  gameObject_->RefreshActivation();
}

}  // namespace glendrow::platform
