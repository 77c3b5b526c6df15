#pragma once
// Where the logical screen sits inside a window of another shape: scaled to fit whole, centred,
// with bars on the two sides that are left over. It also maps the screen's rects onto the window's
// pixels, which is how a window frame is painted straight into the window at its own size.

#include <algorithm>
#include <cmath>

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

  // Moved to whole pixels, so that the screen's own edges fall on pixel edges.
  Letterbox Snapped() const { return {std::round(x), std::round(y), scale}; }
  bool Identity() const { return x == 0 && y == 0 && scale == 1; }
  float ToWindowX(float logicalX) const { return x + logicalX * scale; }
  float ToWindowY(float logicalY) const { return y + logicalY * scale; }

  // A rect of the logical screen on the window's pixels: each edge rounded to the nearest pixel
  // edge, so that rects that meet still meet and a pixel is lit where its centre is covered (as a
  // GPU rasterises), and never thinner than a pixel, so that a hairline stays. Unmoved and
  // unscaled, a rect stays as given: the screen-sized canvas keeps exactly the pixels it had.
  Rect ToWindowPixels(const Rect& r) const {
    if (Identity()) return r;
    const float x0 = std::round(ToWindowX(r.x)), y0 = std::round(ToWindowY(r.y));
    const float x1 = std::max(x0 + 1, std::round(ToWindowX(r.xMax())));
    const float y1 = std::max(y0 + 1, std::round(ToWindowY(r.yMax())));
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace glendrow::platform
