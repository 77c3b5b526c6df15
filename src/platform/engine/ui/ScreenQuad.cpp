/*
 * Recovers the upright rectangle from turned corners: the centre is the middle of a diagonal, and
 * the edge lengths are unaffected by rotation.
 */
#include "platform/engine/ui/ScreenQuad.h"

#include <cmath>

namespace glendrow::platform {

ScreenQuad ScreenQuad::FromCorners(const Vector2 corners[4], float ccwDegrees, Vector2 scale,
                                   float screenHeight) {
  const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
  const float width = (corners[3] - corners[0]).magnitude();
  const float height = (corners[1] - corners[0]).magnitude();
  // y-up counter-clockwise is clockwise once y points down.
  float rotation = std::fmod(-ccwDegrees, 360.f);
  // fmod keeps the sign, so -90 becomes 270. A tiny negative angle can round to exactly 360 here,
  // hence the next check.
  if (rotation < 0) rotation += 360.f;
  if (rotation == 360.f) rotation = 0;
  return {{centre.x - width / 2, screenHeight - centre.y - height / 2, width, height},
          rotation,
          scale.x < 0,
          scale.y < 0};
}

}  // namespace glendrow::platform
