/*
 * Measures a label for layout and draws it fitted to its rect. Preferred sizes come from the whole
 * text at the scaled font size, while the drawn block comes from fitted(), which keeps the last
 * TextFit until the text, style, box or metrics change. The plate, the text and the reported rects
 * share that fit.
 */
#include "platform/engine/ui/Text.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/TextWrap.h"
#include "platform/engine/ui/UiDrawContext.h"

namespace glendrow::platform {
namespace {
float scale = 1.0f;
}

void Text::SetTextScale(float value) {
  scale = std::clamp(value, kMinTextScale, kMaxTextScale);
}

float Text::textScale() {
  return scale;
}

TextStyle Text::textStyle() const {
  return {fontSize * scale, fontStyle, alignH, alignV, wrap, lineSpacing};
}

bool Text::FitKey::operator==(const FitKey& o) const {
  // Alignment is left out: a change to it alone moves the block but keeps the fit.
  return style.fontSize == o.style.fontSize && style.fontStyle == o.style.fontStyle &&
         style.wrap == o.style.wrap && style.lineSpacing == o.style.lineSpacing && box == o.box &&
         floor == o.floor && metrics == o.metrics;
}

Vector2 Text::Measure(float wrapWidth) const {
  return MeasureText(text, textStyle(), wrapWidth);
}

float Text::preferredHeight() const {
  const RectTransform* rt = rectTransform();
  const float width = wrap && rt ? rt->rect().width : 0;
  // A wrap width of 0 means no wrapping, so a wrapping label with an empty rect is measured at
  // width 1 instead.
  return Measure(wrap ? std::max(width, 1.f) : 0).y;
}

Vector2 Text::preferredSize() const {
  return {preferredWidth(), preferredHeight()};
}

const TextFit& Text::fitted() const {
  const RectTransform* rt = rectTransform();
  // The floor ignores the text scale: at fontSize 40 and scale 2 the preferred size is 80, yet the
  // default floor stays 28.
  const FitKey key{textStyle(), rt ? rt->rect().size() : Vector2{},
                   minFontSize > 0 ? minFontSize : fontSize * kFloorScale, FontMetrics::Current()};
  if (!fitValid_ || !(key == fitKey_) || text != fittedText_) {
    fit_ = TextFit::Make(text, key.style, key.box, key.floor);
    fitKey_ = key;
    fittedText_ = text;
    fitValid_ = true;
  }
  return fit_;
}

Rect Text::drawnRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  const Rect box = rt->rect();
  const Vector2 size = fitted().size;
  const float freeX = box.width - size.x, freeY = box.height - size.y;
  // In a box 200 wide, a block of 120 leaves 80 free: centred text starts 40 in, right-aligned
  // text 80.
  const float x = box.x + (alignH == TextAlignH::Left ? 0 : alignH == TextAlignH::Center ? freeX / 2 : freeX);
  // y-up: a top-aligned block hangs from the rect's top edge.
  const float y = box.y + (alignV == TextAlignV::Top ? freeY : alignV == TextAlignV::Middle ? freeY / 2 : 0);
  return {x, y, size.x, size.y};
}

Rect Text::drawnWorldRect() const {
  const RectTransform* rt = rectTransform();
  if (!rt) return {};
  const Rect local = drawnRect(), box = rt->rect(), world = rt->worldRect();
  const float sx = box.width > 0 ? world.width / box.width : 1;
  const float sy = box.height > 0 ? world.height / box.height : 1;
  return {world.x + (local.x - box.x) * sx, world.y + (local.y - box.y) * sy, local.width * sx,
          local.height * sy};
}

void Text::Populate(UiDrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  const TextFit& fit = fitted();
  if (plate.a > 0) {
    const Rect block = drawnRect();
    const float m = plateMargin;
    context.AddQuad(
        context.ToScreen(*rt, {block.x - m, block.y - m, block.width + 2 * m, block.height + 2 * m}), plate);
  }
  TextStyle style = textStyle();
  style.fontSize = fit.fontSize * UiDrawContext::PixelScale(*rt);
  // A cut text already holds its line breaks and must not be wrapped again.
  style.wrap = fit.wrap;
  context.AddText(context.ToScreen(*rt), color(), fit.text, style);
}

}  // namespace glendrow::platform
