/*
 * Reduces the layout sources on an object to one number per query and decides which children a
 * group counts. Nothing is cached: each query walks the components again.
 */
#include "platform/engine/ui/LayoutUtility.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/LayoutSource.h"

namespace glendrow::platform {
namespace {

// Starting below priority 0 lets the first valid source replace the default. Two sources of
// priority 0 with 80 and 120 give 120; a third of priority 1 with 50 makes it 50, in whatever
// order they come.
template <class Read>
float Combine(const RectTransform& rect, Read read) {
  float best = 0;
  int bestPriority = -1;
  for (const auto& component : rect.gameObject().components()) {
    auto* source = ComponentCast<const LayoutSource>(component.get());
    if (!source || !component->isActiveAndEnabled()) continue;
    const float value = read(*source);
    // Skipped before priorities are compared, so an unset value in a LayoutElement does not hide
    // the one from a text or image.
    if (value < 0) continue;
    if (source->layoutPriority() > bestPriority) {
      best = value, bestPriority = source->layoutPriority();
    } else if (source->layoutPriority() == bestPriority) {
      best = std::max(best, value);
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
  return Combine(rect, [axis](const LayoutSource& s) { return s.minSize(axis); });
}

// Minimum and preferred may come from different components; raising the preferred size here gives
// the groups a valid range to clamp and interpolate in.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
  return std::max(GetMinSize(rect, axis),
                  Combine(rect, [axis](const LayoutSource& s) { return s.preferredSize(axis); }));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
  return Combine(rect, [axis](const LayoutSource& s) { return s.flexibleSize(axis); });
}

bool LayoutUtility::TakesPart(const GameObject& object) {
  if (!object.activeSelf() || !object.rectTransform()) return false;
  auto* element = object.GetComponent<LayoutElement>();
  return !(element && element->isActiveAndEnabled() && element->ignoreLayout);
}

}  // namespace glendrow::platform
