#pragma once
// A UTF-8 label. Its preferred size comes from the installed FontMetrics (the renderer's fonts),
// or from a rough estimate when none is installed (headless runs): the preferred height is the
// height of the text wrapped at the label's current width.
// The label always fits its rect: it is drawn as TextFit makes it for the rect's size, shrinking
// at most to `minFontSize` (by default kFloorScale of its size). The app-wide text scale (the
// visitor's larger-text setting) enlarges every label's preferred size; fitting may take it back
// down where a box has no room.

#include <string>

#include "platform/engine/DrawList.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutSource.h"
#include "platform/engine/ui/TextFit.h"

namespace glendrow::platform {

class Text : public Graphic, public LayoutSource {
 public:
  std::string text;
  float fontSize = 40;
  float minFontSize = 0;  // 0: kFloorScale of fontSize
  FontStyle fontStyle = FontStyle::Normal;
  TextAlignH alignH = TextAlignH::Left;
  TextAlignV alignV = TextAlignV::Top;
  bool wrap = true;
  float lineSpacing = 1.0f;
  // A plate drawn behind the text's block (padded by plateMargin), for text over pictures.
  Color plate = Color::Clear();
  float plateMargin = 16;

  static constexpr float kFloorScale = 0.7f;
  static constexpr float kMinTextScale = 1.0f, kMaxTextScale = 2.0f;
  // Multiplies every label's size (clamped to kMinTextScale..kMaxTextScale).
  static void SetTextScale(float scale);
  static float textScale();

  // The style at the preferred size: fontSize times the text scale.
  TextStyle textStyle() const;
  // Width of the text unwrapped, and height wrapped at the current width (when wrapping).
  Vector2 preferredSize() const;
  float preferredWidth() const { return Measure(0).x; }
  float preferredHeight() const;

  // What is drawn in the current rect, and where: the block inside the rect, placed by the
  // alignment, in the rect's own coordinates (as rectTransform()->rect()).
  const TextFit& fitted() const;
  Rect drawnRect() const;
  // The same block in world space (the canvas's units, y up), to compare with other objects.
  Rect drawnWorldRect() const;

  void Populate(UiDrawContext& context) const override;
  float preferredSize(int axis) const override { return axis == 0 ? preferredWidth() : preferredHeight(); }

 private:
  Vector2 Measure(float wrapWidth) const;

  // What the fit was made for besides the text (kept apart: compared each frame, never copied).
  struct FitKey {
    TextStyle style;
    Vector2 box;
    float floor = 0;
    const void* metrics = nullptr;
    bool operator==(const FitKey& o) const;
  };
  mutable FitKey fitKey_;
  mutable std::string fittedText_;
  mutable TextFit fit_;
  mutable bool fitValid_ = false;
};

}  // namespace glendrow::platform
