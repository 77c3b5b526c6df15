#pragma once
// A frame of four edges of the given thickness just inside the rectangle, for marking rows.

#include "platform/engine/ui/Graphic.h"

namespace glendrow::platform {

class Outline : public Graphic {
 public:
  float thickness = 4;

  void Populate(UiDrawContext& context) const override;
};

}  // namespace glendrow::platform
