#pragma once
// Children in one column, top to bottom in sibling order.

#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace glendrow::platform {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace glendrow::platform
