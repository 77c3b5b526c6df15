#pragma once
// Overrides the sizes a layout group reads for this object; a negative value leaves that size to
// the object's other parts (its text or image). ignoreLayout takes the object out of its
// parent's layout altogether.

#include "platform/engine/Component.h"
#include "platform/engine/ui/LayoutSource.h"

namespace glendrow::platform {

class LayoutElement : public Component, public LayoutSource {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  float minSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float preferredSize(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
  float flexibleSize(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int layoutPriority() const override { return 1; }
};

}  // namespace glendrow::platform
