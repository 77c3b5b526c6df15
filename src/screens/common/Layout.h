#pragma once
// Placing kit pieces in their parent's rectangle, in canvas units of the reference canvas.

#include "platform/engine/Geometry.h"

namespace glendrow::platform {
class GameObject;
}

namespace glendrow::screens {

// Distances from the parent's edges, as RectTransform::Stretch takes them.
struct Insets {
  float left = 0, bottom = 0, right = 0, top = 0;
};

class Layout {
 public:
  // Anchors and pivot at one point of the parent (fractions, y up), the pivot `position` away
  // from it, at a fixed size.
  static void Place(platform::GameObject& object, platform::Vector2 anchor, platform::Vector2 position,
                    platform::Vector2 size);
  static void Stretch(platform::GameObject& object, Insets insets = {});
};

}  // namespace glendrow::screens
