#pragma once
// Children in one row or one column, spaced evenly. Along the main axis the children share the
// space: between their minimum and preferred sizes, and surplus by their flexible sizes. Across
// it each child fills the inner size (when flexible) or takes its preferred size.

#include "platform/engine/ui/LayoutGroup.h"

namespace glendrow::platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void CalculateLayoutInput(int axis) override;
  void SetLayout(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  struct ChildSizes {
    float min, preferred, flexible;
  };
  ChildSizes SizesOf(const RectTransform& child, int axis) const;
  bool controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool forceExpands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  bool isMainAxis(int axis) const { return (axis == 1) == vertical_; }
  void SetAcross(int axis);
  void SetAlong(int axis);

  bool vertical_;
};

}  // namespace glendrow::platform
