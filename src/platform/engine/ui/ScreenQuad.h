#pragma once
// A transformed rectangle as the renderer takes it: an upright screen rect (y down) turned about
// its centre and possibly mirrored. UI graphics and world sprites both end up as one of these.

#include "platform/engine/Geometry.h"

namespace glendrow::platform {

struct ScreenQuad {
  Rect rect;           // screen pixels, y down, before rotation
  float rotation = 0;  // degrees, clockwise on screen
  bool flipX = false;
  bool flipY = false;

  // From the four corners in y-up screen pixels (bottom-left, top-left, top-right, bottom-right),
  // the counter-clockwise rotation that produced them and the scale whose signs mirror it.
  static ScreenQuad FromCorners(const Vector2 corners[4], float ccwDegrees, Vector2 scale,
                                float screenHeight);
};

}  // namespace glendrow::platform
