/*
 * Supplies the steps the concrete groups share: collecting children, keeping totals per axis, and
 * turning a distance from the leading edge into a child's anchors, position and size. The size
 * getters answer from the stored totals, which stay unchanged until the next SetTotals.
 */
#include "platform/engine/ui/LayoutGroup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace glendrow::platform {

std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> children;
  for (GameObject* child : transform().children())
    if (LayoutUtility::TakesPart(*child)) children.push_back(child->rectTransform());
  return children;
}

// Relies on the enumerators' order as a 3x3 grid: MiddleRight is 5, so 5 % 3 = 2 gives 1
// horizontally and 5 / 3 = 1 gives 0.5 vertically.
float LayoutGroup::alignmentOnAxis(int axis) const {
  const int index = static_cast<int>(childAlignment);
  return (axis == 0 ? index % 3 : index / 3) * 0.5f;
}

float LayoutGroup::size(int axis) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return 0;
  return axis == 0 ? rt->rect().width : rt->rect().height;
}

// A negative surplus is kept, so centred content of 140 in a width of 100 without padding starts
// at -20.
float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  const float surplus = size(axis) - (requiredSpaceWithoutPadding + paddingOnAxis(axis));
  return (axis == 0 ? padding.left : padding.top) + surplus * alignmentOnAxis(axis);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
  totalMin_[axis] = min, totalPreferred_[axis] = preferred, totalFlexible_[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position) {
  const float size = axis == 0 ? child.rect().width : child.rect().height;
  SetChildAlongAxis(child, axis, position, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size) {
  // The other axis keeps its values, since each pass sets just one.
  Vector2 min = child.anchorMin(), max = child.anchorMax(), pos = child.anchoredPosition(),
          delta = child.sizeDelta();
  const Vector2 pivot = child.pivot();
  if (axis == 0) {
    min.x = max.x = 0;
    pos.x = position + size * pivot.x;
    delta.x = size;
  } else {
    min.y = max.y = 1;
    // Anchored y points up from the top edge, so distances down turn negative: position 10, height
    // 40 and pivot 0.5 give -30.
    pos.y = -position - size * (1 - pivot.y);
    delta.y = size;
  }
  child.SetAnchors(min, max);
  child.SetAnchoredPosition(pos);
  child.SetSizeDelta(delta);
}

}  // namespace glendrow::platform
