#pragma once
// Drag-to-pan for a 2D camera: sits on the object the finger drags (a picture and what lies on
// it) and moves `camera` against the finger, so the picture follows it. The view never leaves
// `limits` (world units); a view larger than the limits is centred on them. A released drag
// glides on with the finger's last speed, decaying by `inertiaDecay` per second. Disabling the
// controller stops the glide at once and it takes no drags until enabled again.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace glendrow::platform {

class Camera;

class CameraPanController : public Component,
                            public BeginDragHandler,
                            public DragHandler,
                            public EndDragHandler {
 public:
  // Scene values.
  Camera* camera = nullptr;
  Rect limits;
  float inertiaDecay = 8;   // share of the glide speed kept after one second: e^-inertiaDecay
  float stopSpeed = 0.05f;  // world units per second below which a glide ends

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void Update() override;
  void OnDisable() override;

  Vector2 velocity() const { return velocity_; }
  // Moves the camera by `delta` world units, kept within the limits; the glide stops along an
  // axis that met an edge. Answers how far the camera moved.
  Vector2 MoveBy(Vector2 delta);

 private:
  Vector2 Clamp(Vector2 position) const;

  Vector2 velocity_;
  Vector2 frameMove_;  // camera movement by drags since the last Update
  bool dragging_ = false;
};

}  // namespace glendrow::platform
