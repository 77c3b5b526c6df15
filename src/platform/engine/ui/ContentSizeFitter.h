#pragma once
// Sizes its own rectangle to what its content asks for (the layout sizes of its object, such as
// a layout group's children or a text's wrapped height): list contents grow with their rows.

#include "platform/engine/Component.h"
#include "platform/engine/ui/LayoutController.h"

namespace glendrow::platform {

class ContentSizeFitter : public Component, public LayoutController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void SetLayout(int axis) override;
  bool controlsSelf() const override { return true; }
};

}  // namespace glendrow::platform
