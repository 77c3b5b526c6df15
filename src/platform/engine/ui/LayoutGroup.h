#pragma once
// Base of the layout groups: places the active children (that do not ignore layout) inside this
// rectangle less the padding, and reports the size they need as this object's layout sizes.
// Children are placed from the top-left corner: their anchors move to the top-left of this rect.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/LayoutController.h"
#include "platform/engine/ui/LayoutSource.h"

namespace glendrow::platform {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  float minSize(int axis) const override { return totalMin_[axis]; }
  float preferredSize(int axis) const override { return totalPreferred_[axis]; }
  float flexibleSize(int axis) const override { return totalFlexible_[axis]; }

 protected:
  std::vector<RectTransform*> layoutChildren() const;
  // 0, 0.5 or 1: where surplus space puts the children along the axis (left/top first).
  float alignmentOnAxis(int axis) const;
  float paddingOnAxis(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
  float size(int axis) const;
  // Offset from the leading edge (left or top) that centres/aligns content of the given size.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  void SetTotals(int axis, float min, float preferred, float flexible);
  float totalMin(int axis) const { return totalMin_[axis]; }
  float totalPreferred(int axis) const { return totalPreferred_[axis]; }
  float totalFlexible(int axis) const { return totalFlexible_[axis]; }
  // Places a child at a distance from the leading edge, optionally sizing it.
  static void SetChildAlongAxis(RectTransform& child, int axis, float position);
  static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);

 private:
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

}  // namespace glendrow::platform
