#pragma once
// A UTF-8 label. Its preferred size comes from the installed FontMetrics (the renderer's fonts),
// or from a rough estimate when none is installed (headless runs): the preferred height is the
// height of the text wrapped at the label's current width.

#include <string>

#include "platform/engine/DrawList.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutSource.h"

namespace glendrow::platform {

class Text : public Graphic, public LayoutSource {
 public:
  std::string text;
  float fontSize = 40;
  FontStyle fontStyle = FontStyle::Normal;
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;

  TextStyle textStyle() const { return {fontSize, fontStyle, alignH, alignV, wrap, lineSpacing}; }
  // Width of the text unwrapped, and height wrapped at the current width (when wrapping).
  Vector2 preferredSize() const;
  float preferredWidth() const { return Measure(0).x; }
  float preferredHeight() const;

  void Populate(UiDrawContext& context) const override;
  float preferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }

 private:
  Vector2 Measure(float wrapWidth) const;
};

}  // namespace glendrow::platform
