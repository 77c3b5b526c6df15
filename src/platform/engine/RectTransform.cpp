/*
 * Computes size and position on demand from the anchors, pivot, size delta and the parent's
 * rectangle. Nothing is cached: rect() asks the parent, which asks its own, so a change higher up
 * shows at the next query. The x and y of the local position are derived from the anchored
 * position, and the base Transform supplies z.
 */
#include "platform/engine/RectTransform.h"

#include <algorithm>
#include <limits>

namespace glendrow::platform {
namespace {
Vector2 Lerp(Vector2 a, Vector2 b, Vector2 t) {
  return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
}  // namespace

Rect RectTransform::parentRect() const {
  auto* p = dynamic_cast<const RectTransform*>(parent());
  return p ? p->rect() : Rect{};
}

Rect RectTransform::rect() const {
  const Rect pr = parentRect();
  const Vector2 size{pr.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                     pr.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
  return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The anchor point for the pivot, in the parent's local space (relative to the parent's pivot).
Vector2 RectTransform::anchorReference() const {
  const Rect pr = parentRect();
  const Vector2 anchor = Lerp(anchorMin_, anchorMax_, pivot_);
  return {pr.x + pr.width * anchor.x, pr.y + pr.height * anchor.y};
}

Vector3 RectTransform::localPosition() const {
  const Vector2 p = anchorReference() + anchoredPosition_;
  return {p.x, p.y, Transform::localPosition().z};
}

// The inverse of localPosition(). The anchored position is worked out against the present anchors,
// pivot and parent size, so changing those afterwards moves the object.
void RectTransform::SetLocalPosition(Vector3 position) {
  anchoredPosition_ = position.xy() - anchorReference();
  Transform::SetLocalPosition({0, 0, position.z});
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {-(left + right), -(bottom + top)};
  // The pivot is read now, so set it before stretching. With pivot 0.5, left 10 and right 30, the
  // width delta is -40 and x is 5 - 15 = -10, which leaves exactly those insets.
  anchoredPosition_ = {left * (1 - pivot_.x) - right * pivot_.x, bottom * (1 - pivot_.y) - top * pivot_.y};
}

// Solves rect() for the size delta. If the anchors span part of the parent, the size holds until
// the parent's size changes.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  const Rect pr = parentRect();
  if (horizontal)
    sizeDelta_.x = size - pr.width * (anchorMax_.x - anchorMin_.x);
  else
    sizeDelta_.y = size - pr.height * (anchorMax_.y - anchorMin_.y);
}

void RectTransform::GetWorldCorners(Vector2 corners[4]) const {
  const Rect r = rect();
  corners[0] = TransformPoint({r.x, r.y});
  corners[1] = TransformPoint({r.x, r.yMax()});
  corners[2] = TransformPoint({r.xMax(), r.yMax()});
  corners[3] = TransformPoint({r.xMax(), r.y});
}

Rect RectTransform::worldRect() const {
  Vector2 c[4];
  GetWorldCorners(c);
  // The bounds start inside out, so the first corner replaces them; no corner is assumed to stay
  // lowest or leftmost after TransformPoint.
  float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (auto& p : c)
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace glendrow::platform
