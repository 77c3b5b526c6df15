/*
 * Sizes a rect from aspectRatio: either one side is derived from the other in the pass for its
 * axis, or both are set from the parent's rect.
 */
#include "platform/engine/ui/AspectRatioFitter.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"

namespace glendrow::platform {

void AspectRatioFitter::SetLayout(int axis) {
  RectTransform* rt = rectTransform();
  // A ratio of zero or below (or NaN) has no sensible shape; leave the rect as it is.
  if (!rt || !(aspectRatio > 0)) return;
  switch (aspectMode) {
    case AspectMode::None:
      break;
    case AspectMode::WidthControlsHeight:
      if (axis == 1) rt->SetSizeWithCurrentAnchors(false, rt->rect().width / aspectRatio);
      break;
    case AspectMode::HeightControlsWidth:
      if (axis == 0) rt->SetSizeWithCurrentAnchors(true, rt->rect().height * aspectRatio);
      break;
    case AspectMode::FitInParent:
    case AspectMode::EnvelopeParent:
      FitParent(aspectMode == AspectMode::EnvelopeParent);
      break;
  }
}

void AspectRatioFitter::FitParent(bool envelope) {
  RectTransform* rt = rectTransform();
  auto* parent = dynamic_cast<RectTransform*>(rt->parent());
  if (!parent) return;
  const Vector2 ps = parent->rect().size();
  Vector2 size{ps.y * aspectRatio, ps.y};
  // In a 100 x 50 parent with ratio 1, the height gives 50 x 50, which is not too wide: fitting
  // keeps it, enveloping takes 100 x 100.
  const bool tooWide = size.x > ps.x;
  if (tooWide != envelope) size = {ps.x, ps.x / aspectRatio};
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetAnchoredPosition({0, 0});
  // The anchors span the parent, so the size delta is the difference from its size.
  rt->SetSizeDelta(size - ps);
}

}  // namespace glendrow::platform
