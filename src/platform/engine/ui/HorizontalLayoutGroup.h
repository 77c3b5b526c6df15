#pragma once
// Children in one row, left to right in sibling order.

#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace glendrow::platform {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace glendrow::platform
