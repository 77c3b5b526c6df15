#pragma once
// Placing kit pieces in their parent's rectangle, in canvas units of the reference canvas, and
// the shape of the screen they are placed on. The canvas keeps the reference's units on every
// screen (it scales to fit the shorter side), so a wider screen gives the layout more width and a
// taller one more height; layouts answer with a centred column (wide screens) or by letting one
// band take the height (tall ones), never by stretching.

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
  // The widest a column of text and controls grows: lines stay readable, art fills the rest.
  static constexpr float kMaxColumnWidth = 1440;

  // The screen in canvas units (1080 x 1920 on the reference phone, 3413 x 1920 at 16:9).
  static platform::Vector2 CanvasSize();
  // A centred column's width on this screen: the whole width up to the maximum, per column.
  static float ColumnWidth(int columns = 1);
  // Whether `columns` columns of the reference width fit side by side.
  static bool Fits(int columns);

  // Anchors and pivot at one point of the parent (fractions, y up), the pivot `position` away
  // from it, at a fixed size.
  static void Place(platform::GameObject& object, platform::Vector2 anchor, platform::Vector2 position,
                    platform::Vector2 size);
  static void Stretch(platform::GameObject& object, Insets insets = {});
  // Full height of the parent, `width` wide, centred.
  static void Column(platform::GameObject& object, float width);
};

}  // namespace glendrow::screens
