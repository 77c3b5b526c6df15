#pragma once
// One user input, as the platform's input translation hands it to the engine.
// Positions are logical screen pixels (the DrawList's space): origin top-left, y down.
// The mouse acts as the finger; only one finger is followed at a time. Scale is a two-finger pinch
// or the mouse wheel: `scale` is the factor by which the size grows, at `position`.

#include "platform/engine/Geometry.h"

namespace glendrow::platform {

struct InputEvent {
  enum class Type { PointerDown, PointerMove, PointerUp, Scale, Back, Quit };
  Type type = Type::PointerMove;
  Vector2 position;
  float scale = 1;
  bool operator==(const InputEvent&) const = default;
};

}  // namespace glendrow::platform
