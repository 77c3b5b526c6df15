#pragma once
// Keeps its rectangle at aspectRatio (width / height): one side follows the other, or the rect
// fits inside / covers its parent's rect, centred on it.

#include "platform/engine/Component.h"
#include "platform/engine/ui/LayoutController.h"

namespace glendrow::platform {

class AspectRatioFitter : public Component, public LayoutController {
 public:
  enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

  AspectMode aspectMode = AspectMode::None;
  float aspectRatio = 1;

  void SetLayout(int axis) override;
  bool controlsSelf() const override { return true; }

 private:
  void FitParent(bool envelope);
};

}  // namespace glendrow::platform
