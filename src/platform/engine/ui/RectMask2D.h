#pragma once
// Clips everything below it to its own rectangle (axis-aligned, as on screen): the draw list
// gets the clip, and pointer hits outside it do not reach the clipped graphics. Nested masks
// intersect. A scroll view's viewport carries one.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace glendrow::platform {

class GameObject;

class RectMask2D : public Component {
 public:
  // The masked area in canvas world space (y up).
  Rect worldRect() const;
  bool Contains(Vector2 worldPoint) const { return worldRect().Contains(worldPoint); }

  // Whether an enabled mask on the object or above it hides the given world point.
  static bool ClipsOut(const GameObject& object, Vector2 worldPoint);
};

}  // namespace glendrow::platform
