#pragma once
// Where the logical screen sits inside a window of another shape: scaled to fit whole, centred,
// with bars on the two sides that are left over.

#include <algorithm>

#include "platform/engine/Geometry.h"

namespace glendrow::platform {

struct Letterbox {
  float x = 0, y = 0;  // top-left of the logical screen in the window
  float scale = 1;     // window units per logical pixel

  static Letterbox Fit(float windowWidth, float windowHeight, float logicalWidth, float logicalHeight) {
    if (windowWidth <= 0 || windowHeight <= 0 || logicalWidth <= 0 || logicalHeight <= 0) return {};
    float scale = std::min(windowWidth / logicalWidth, windowHeight / logicalHeight);
    return {(windowWidth - logicalWidth * scale) / 2, (windowHeight - logicalHeight * scale) / 2, scale};
  }
  Vector2 ToLogical(Vector2 window) const { return {(window.x - x) / scale, (window.y - y) / scale}; }
};

}  // namespace glendrow::platform
