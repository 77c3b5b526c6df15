/*
 * Sums or maximises the children's sizes into totals, then hands out the real space from them.
 * SetAlong reads the totals that CalculateLayoutInput stored for the same axis, so measuring has
 * to come first, with the same children and settings. SetAcross treats each child on its own and
 * needs no totals.
 */
#include "platform/engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/LayoutUtility.h"

namespace glendrow::platform {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(
    const RectTransform& child, int axis) const {
  ChildSizes s{};
  if (controls(axis)) {
    s = {LayoutUtility::GetMinSize(child, axis), LayoutUtility::GetPreferredSize(child, axis),
         LayoutUtility::GetFlexibleSize(child, axis)};
  } else {
    // A child that is not controlled counts with its present size as both minimum and preferred.
    // Force-expand can still give it a larger slot, in which it is only aligned.
    const float current = axis == 0 ? child.rect().width : child.rect().height;
    s = {current, current, 0};
  }
  if (forceExpands(axis)) s.flexible = std::max(s.flexible, 1.f);
  return s;
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput(int axis) {
  const float pad = paddingOnAxis(axis);
  float min = pad, preferred = pad, flexible = 0;
  const auto children = layoutChildren();
  for (const RectTransform* child : children) {
    const ChildSizes s = SizesOf(*child, axis);
    if (isMainAxis(axis)) {
      min += s.min + spacing, preferred += s.preferred + spacing, flexible += s.flexible;
    } else {
      // Across the axis the children lie side by side, so the largest one decides instead of the
      // sum.
      min = std::max(min, s.min + pad), preferred = std::max(preferred, s.preferred + pad);
      flexible = std::max(flexible, s.flexible);
    }
  }
  // The loop added a spacing per child, one more than there are gaps; an empty group added none.
  if (isMainAxis(axis) && !children.empty()) min -= spacing, preferred -= spacing;
  SetTotals(axis, min, std::max(min, preferred), flexible);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  if (isMainAxis(axis))
    SetAlong(axis);
  else
    SetAcross(axis);
}

void HorizontalOrVerticalLayoutGroup::SetAcross(int axis) {
  const float inner = size(axis) - paddingOnAxis(axis);
  for (RectTransform* child : layoutChildren()) {
    const ChildSizes s = SizesOf(*child, axis);
    // With inner size 200, minimum 50 and preferred 120, a flexible child gets 200 and a rigid one
    // 120. The minimum holds even when it overflows the inner size.
    const float required =
        std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, size(axis)) : s.preferred);
    const float start = StartOffset(axis, required);
    if (controls(axis)) {
      SetChildAlongAxis(*child, axis, start, required);
    } else {
      const float current = axis == 0 ? child->rect().width : child->rect().height;
      SetChildAlongAxis(*child, axis, start + (required - current) * alignmentOnAxis(axis));
    }
  }
}

void HorizontalOrVerticalLayoutGroup::SetAlong(int axis) {
  const float available = size(axis);
  float position = axis == 0 ? padding.left : padding.top;
  float perFlexible = 0;
  // Space beyond the preferred total goes to alignment when nothing is flexible, otherwise to the
  // children by weight: 90 left over and a flexible total of 3 give 30 per unit.
  const float surplus = available - totalPreferred(axis);
  if (surplus > 0) {
    if (totalFlexible(axis) == 0)
      position = StartOffset(axis, totalPreferred(axis) - paddingOnAxis(axis));
    else
      perFlexible = surplus / totalFlexible(axis);
  }
  // When space is short, the children all stop at the same fraction between minimum and preferred:
  // totals of 100 and 200 with 150 available give 0.5. Equal totals would divide by zero, and
  // there the fraction has no effect.
  float minToPreferred = 0;
  if (totalMin(axis) != totalPreferred(axis))
    minToPreferred =
        std::clamp((available - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)), 0.f, 1.f);
  for (RectTransform* child : layoutChildren()) {
    const ChildSizes s = SizesOf(*child, axis);
    const float childSize = s.min + (s.preferred - s.min) * minToPreferred + s.flexible * perFlexible;
    if (controls(axis)) {
      SetChildAlongAxis(*child, axis, position, childSize);
    } else {
      const float current = axis == 0 ? child->rect().width : child->rect().height;
      // The child keeps its size and is aligned in its slot: 60 wide in a slot of 100, centred, it
      // moves by 20.
      SetChildAlongAxis(*child, axis, position + (childSize - current) * alignmentOnAxis(axis));
    }
    position += childSize + spacing;
  }
}

}  // namespace glendrow::platform
