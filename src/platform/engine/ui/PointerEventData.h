#pragma once
// What a pointer handler learns about the finger. Screen positions are the InputEvent's (pixels,
// origin top-left, y down); world positions are canvas world space (pixels, origin bottom-left,
// y up), the space RectTransforms live in, so deltas can be added to layout positions directly.

#include "platform/engine/Geometry.h"

namespace glendrow::platform {

class GameObject;

struct PointerEventData {
  Vector2 position;            // screen, y down
  Vector2 worldPosition;       // canvas world, y up
  Vector2 delta;               // movement since the previous pointer event, y up
  Vector2 pressPosition;       // screen, y down
  Vector2 pressWorldPosition;  // canvas world, y up
  bool dragging = false;
  GameObject* pointerPress = nullptr;  // the object that was hit when the finger went down
  GameObject* pointerDrag = nullptr;   // the object receiving the drag events, if any
  GameObject* hit = nullptr;           // the object under the finger for this event
};

}  // namespace glendrow::platform
