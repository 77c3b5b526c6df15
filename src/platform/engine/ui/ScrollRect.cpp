/*
 * Moves content within a view by dragging, coasting and springing back. The drag handlers place
 * the content straight from the pointer; LateUpdate measures its speed while it is held, lets
 * Settle use that speed after release, and reports changes. Both paths ask CalculateOffset for the
 * correction that closes a gap at an edge. OnDrag does nothing until OnBeginDrag has recorded the
 * starting points.
 */
#include "platform/engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"

namespace glendrow::platform {
namespace {

float& Axis(Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}
float Axis(const Vector2& v, int axis) {
  return axis == 0 ? v.x : v.y;
}

// Overstretched content moves less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return overStretching;
  // The result approaches viewSize without reaching it: pulled 100 in a view of 550, the factor is
  // 1 - 1 / 1.1, about 0.09, and the content moves 50.
  const float pulled = 1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1);
  return pulled * viewSize * (overStretching < 0 ? -1.f : 1.f);
}

// A critically damped spring towards target over about smoothTime seconds; velocity is kept.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2 / smoothTime;
  const float x = omega * dt;
  // A cheap approximation of exp(-x) that stays stable for long frames.
  const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float result = target + (change + temp) * decay;
  if ((target - current > 0) == (result > target)) {  // never overshoot
    result = target;
    velocity = 0;
  }
  return result;
}

}  // namespace

RectTransform* ScrollRect::view() const {
  return viewport ? viewport : rectTransform();
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
  const Rect r = view()->rect();
  return {{r.x, r.y}, {r.xMax(), r.yMax()}};
}

// The content's corners in the viewport's space; content smaller than the view counts as view
// sized, placed by its pivot, so short content rests where its pivot puts it.
ScrollRect::Bounds ScrollRect::ContentBounds() const {
  Vector2 corners[4];
  content->GetWorldCorners(corners);
  const RectTransform* v = view();
  // The reversed limits let the first corner set both ends. Folding in all four gives rotated
  // content its enclosing box.
  Bounds b{{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()},
           {std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()}};
  for (Vector2 corner : corners) {
    const Vector2 p = v->InverseTransformPoint(corner);
    b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
    b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
  }
  const Vector2 viewSize = ViewBounds().size();
  for (int axis = 0; axis < 2; ++axis) {
    const float excess = Axis(viewSize, axis) - Axis(b.size(), axis);
    if (excess <= 0) continue;
    // Grows the short axis around the pivot: content 100 high with pivot y 1 in a view of 300 has
    // an excess of 200, so the centre drops by 100 and the two tops coincide.
    const float centre =
        (Axis(b.min, axis) + Axis(b.max, axis)) / 2 - excess * (Axis(content->pivot(), axis) - 0.5f);
    Axis(b.min, axis) = centre - Axis(viewSize, axis) / 2;
    Axis(b.max, axis) = centre + Axis(viewSize, axis) / 2;
  }
  return b;
}

Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
  Vector2 offset;
  if (movementType == MovementType::Unrestricted || !content) return offset;
  const Bounds viewBounds = ViewBounds();
  Bounds b = ContentBounds();
  // Testing the bounds as if already moved lets callers check a position before applying it; a
  // zero delta checks where the content stands.
  b.min += delta;
  b.max += delta;
  const bool active[2] = {horizontal, vertical};
  for (int axis = 0; axis < 2; ++axis) {
    if (!active[axis]) continue;
    // A gap at the lower or left edge makes minOffset negative: view 0 to 300 and content 20 to
    // 520 give -20. Since the content bounds are at least view sized, a gap can be at one end
    // only. The tolerance lets content with rounding errors count as settled.
    const float minOffset = Axis(viewBounds.min, axis) - Axis(b.min, axis);
    const float maxOffset = Axis(viewBounds.max, axis) - Axis(b.max, axis);
    if (minOffset < -0.001f)
      Axis(offset, axis) = minOffset;
    else if (maxOffset > 0.001f)
      Axis(offset, axis) = maxOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  const Vector2 current = content->anchoredPosition();
  // Callers compute both axes; a locked one is put back here.
  if (!horizontal) position.x = current.x;
  if (!vertical) position.y = current.y;
  if (position != current) content->SetAnchoredPosition(position);
}

Vector2 ScrollRect::normalizedPosition() const {
  if (!content) return {};
  const Bounds viewBounds = ViewBounds();
  const Bounds b = ContentBounds();
  Vector2 result;
  for (int axis = 0; axis < 2; ++axis) {
    // Content of 500 in a view of 300 hides 200; with 50 of that before the view's minimum edge
    // the result is 0.25. Content that fits would divide by zero, so it reports an end instead.
    // Overstretched content goes outside 0 to 1.
    const float hidden = Axis(b.size(), axis) - Axis(viewBounds.size(), axis);
    const float scrolled = Axis(viewBounds.min, axis) - Axis(b.min, axis);
    Axis(result, axis) = hidden <= 0.001f ? (scrolled > 0 ? 1.f : 0.f) : scrolled / hidden;
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
  if (!content) return;
  const Bounds viewBounds = ViewBounds();
  const Bounds b = ContentBounds();
  Vector2 anchored = content->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float hidden = Axis(b.size(), axis) - Axis(viewBounds.size(), axis);
    // Inverts normalizedPosition: 0.25 with 200 hidden puts the content's minimum 50 before the
    // view's. The anchored position then shifts by the difference from the present minimum.
    const float wantedMin = Axis(viewBounds.min, axis) - Axis(position, axis) * hidden;
    Axis(anchored, axis) += wantedMin - Axis(b.min, axis);
  }
  content->SetAnchoredPosition(anchored);
  // Leftover speed would carry the content away from the requested place.
  velocity_ = {};
}

Vector2 ScrollRect::LocalCursor(Vector2 worldPoint) const {
  return view()->InverseTransformPoint(worldPoint);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {};  // a finger on a moving list stops it
}

// Measured from the press, so the content stays under the finger through the drag threshold.
void ScrollRect::OnBeginDrag(PointerEventData& data) {
  if (!content) return;
  pointerStartLocal_ = LocalCursor(data.pressWorldPosition);
  // dragPrevious_ starts here too, so the first speed sample covers only movement within this
  // drag.
  contentStartPosition_ = dragPrevious_ = content->anchoredPosition();
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !content) return;
  Vector2 position = contentStartPosition_ + (LocalCursor(data.worldPosition) - pointerStartLocal_);
  // The wanted position is absolute, so the current one is subtracted to get a delta. Adding the
  // offset pins the content to the edge; elastic movement then gives part of the excess back, so
  // 100 too far in a view of 550 shows as 50.
  const Vector2 offset = CalculateOffset(position - content->anchoredPosition());
  position += offset;
  if (movementType == MovementType::Elastic) {
    const Vector2 viewSize = ViewBounds().size();
    for (int axis = 0; axis < 2; ++axis)
      if (Axis(offset, axis) != 0)
        Axis(position, axis) -= RubberDelta(Axis(offset, axis), Axis(viewSize, axis));
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnDisable() {
  // No drag or speed survives into the next time the list is enabled.
  dragging_ = false;
  velocity_ = {};
}

// After the frame's code (a pager may have placed the content in Update): spring back, coast,
// or while dragging measure the speed the content will keep on release.
void ScrollRect::LateUpdate() {
  if (!content) return;
  const float dt = static_cast<float>(Time::unscaledDeltaTime());
  // The speed measurement below divides by dt.
  if (dt <= 0) return;
  if (!dragging_) Settle(dt);
  if (dragging_ && inertia) {
    const Vector2 measured = (content->anchoredPosition() - dragPrevious_) / dt;
    // Blending smooths uneven samples: at 60 frames per second each counts for about 0.17. A
    // finger held still lets the speed fade before release. The cap stops long frames from
    // overshooting the measurement.
    velocity_ += (measured - velocity_) * std::min(1.f, dt * 10);
    dragPrevious_ = content->anchoredPosition();
  }
  if (content->anchoredPosition() != previousPosition_) {
    // Stored before the event, so a handler that moves the content causes another report in the
    // next LateUpdate.
    previousPosition_ = content->anchoredPosition();
    onValueChanged.Invoke(normalizedPosition());
  }
  // Held, coasting or springing back, the list moves (or measures its speed) frame by frame.
  if (dragging_ || velocity_ != Vector2{} || CalculateOffset({}) != Vector2{})
    Engine::Get().RequestNextFrame();
}

void ScrollRect::Settle(float dt) {
  Vector2 offset = CalculateOffset({});
  if (offset == Vector2{} && velocity_ == Vector2{}) return;
  Vector2 position = content->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    // A reference into velocity_, so the changes below carry over to the next frame.
    float& speed = Axis(velocity_, axis);
    if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
      const float from = Axis(position, axis);
      Axis(position, axis) = SmoothDamp(from, from + Axis(offset, axis), speed, elasticity, dt);
    } else if (inertia) {
      // decelerationRate is the share of speed left after one second; the power makes slowing
      // independent of frame rate. A rate of 0.1 leaves about 0.32 after half a second.
      speed *= std::pow(decelerationRate, dt);
      Axis(position, axis) += speed * dt;
    } else {
      speed = 0;
    }
    // Exponential decay would not reach zero by itself; this cut lets coasting end and the frame
    // requests stop.
    if (std::abs(speed) < 1) speed = 0;
  }
  if (movementType == MovementType::Clamped) {
    // The new position is checked before it is applied, so clamped content does not show a gap
    // even for one frame.
    offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    // Thrown into an end, the content stops there instead of pressing on.
    if (offset.x != 0) velocity_.x = 0;
    if (offset.y != 0) velocity_.y = 0;
  }
  SetContentAnchoredPosition(position);
}

}  // namespace glendrow::platform
