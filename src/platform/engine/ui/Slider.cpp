/*
 * Turns presses, drags and code-set values into one clamped value and moves the fill and handle to
 * match. Finger input becomes a fraction of the track and goes through the same Set as values from
 * code, so both share the clamping and the change event.
 */
#include "platform/engine/ui/Slider.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace glendrow::platform {
namespace {
RectTransform* ParentRect(const RectTransform* child) {
  return child ? dynamic_cast<RectTransform*>(child->parent()) : nullptr;
}
}  // namespace

float Slider::normalizedValue() const {
  // Also holds for a reversed range: from 10 down to 0, the value 2.5 gives -7.5 / -10 = 0.75.
  return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::Set(float value, bool notify) {
  const float clamped = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  const bool changed = clamped != value_;
  // Stored before the event, so a handler that reads value() sees the new one. The visuals refresh
  // even without a change, since the range may have moved.
  value_ = clamped;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

RectTransform* Slider::InputRect() const {
  if (auto* track = ParentRect(handleRect)) return track;
  if (auto* track = ParentRect(fillRect)) return track;
  return rectTransform();
}

void Slider::SetFromPointer(const PointerEventData& data) {
  const RectTransform* track = InputRect();
  if (!track) return;
  const Rect r = track->rect();
  if (r.width <= 0) return;
  const Vector2 local = track->InverseTransformPoint(data.worldPosition);
  // With r.x = -100 and width 200, a finger at local x 50 gives 150 / 200 = 0.75.
  SetNormalizedValue(std::clamp((local.x - r.x) / r.width, 0.f, 1.f));
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  if (fillRect) {
    fillRect->SetAnchorMin({0, fillRect->anchorMin().y});
    fillRect->SetAnchorMax({n, fillRect->anchorMax().y});
  }
  if (handleRect) {
    handleRect->SetAnchorMin({n, handleRect->anchorMin().y});
    handleRect->SetAnchorMax({n, handleRect->anchorMax().y});
  }
}

void Slider::OnPointerDown(PointerEventData& data) {
  if (IsInteractable()) SetFromPointer(data);
}

void Slider::OnBeginDrag(PointerEventData&) {
  if (!IsInteractable()) return;
  dragging_ = true;
  onBeginDrag.Invoke();
}

void Slider::OnDrag(PointerEventData& data) {
  if (dragging_ && IsInteractable()) SetFromPointer(data);
}

// The end hook runs for every drag whose begin hook ran, even if the slider was locked meanwhile.
void Slider::OnEndDrag(PointerEventData&) {
  if (!dragging_) return;
  dragging_ = false;
  onEndDrag.Invoke();
}

}  // namespace glendrow::platform
