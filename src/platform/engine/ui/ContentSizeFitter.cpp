/*
 * Sets the width for axis 0 and the height for axis 1 to the minimum or preferred size that
 * LayoutUtility reports; each side has its own fit mode, and Unconstrained leaves it alone.
 */
#include "platform/engine/ui/ContentSizeFitter.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace glendrow::platform {

void ContentSizeFitter::SetLayout(int axis) {
  RectTransform* rt = rectTransform();
  const FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (!rt || fit == FitMode::Unconstrained) return;
  const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                             : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0, size);
}

}  // namespace glendrow::platform
