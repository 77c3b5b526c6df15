#pragma once
// A scroll view: dragging moves the content's anchoredPosition inside the viewport; on release
// the content keeps its speed and slows down (inertia), and content dragged past an end either
// stops there (Clamped) or stretches and springs back (Elastic). Positions are in the
// viewport's local units, which are the content's layout units when the content is a direct,
// unscaled child of the viewport, as scenes build it. A disabled ScrollRect leaves its content
// alone; a pager on the same object still gets the drag events.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/PointerHandlers.h"
#include "platform/engine/ui/UiEvent.h"

namespace glendrow::platform {

class RectTransform;

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* content = nullptr;
  RectTransform* viewport = nullptr;  // the ScrollRect's own rect when unset
  bool horizontal = true;
  bool vertical = true;
  MovementType movementType = MovementType::Elastic;
  float elasticity = 0.1f;  // seconds the spring takes to bring overstretched content back
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second
  UiEvent<Vector2> onValueChanged;  // the normalized position, after the content moved

  // Layout units per second.
  Vector2 velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity) { velocity_ = velocity; }
  void StopMovement() { velocity_ = {}; }
  // 0..1 per axis: 0 shows the left / bottom end of the content, 1 the right / top end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 position);

  void OnInitializePotentialDrag(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  struct Bounds {
    Vector2 min, max;
    Vector2 size() const { return max - min; }
  };
  RectTransform* view() const;
  Bounds ViewBounds() const;
  Bounds ContentBounds() const;
  // How far the content must move so that, after moving by delta, it covers the view.
  Vector2 CalculateOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);
  void Settle(float dt);
  Vector2 LocalCursor(Vector2 worldPoint) const;

  Vector2 velocity_;
  bool dragging_ = false;
  Vector2 pointerStartLocal_;
  Vector2 contentStartPosition_;
  Vector2 dragPrevious_;      // content position at the last speed measurement of a drag
  Vector2 previousPosition_;  // content position at the last onValueChanged
};

}  // namespace glendrow::platform
