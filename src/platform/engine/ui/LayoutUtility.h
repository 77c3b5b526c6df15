#pragma once
// The sizes a layout reads for an object, combined from all its LayoutSources: per value the
// source of highest priority that has an opinion wins, ties take the largest. The preferred size
// is never below the minimum; nothing known is 0.

namespace glendrow::platform {

class GameObject;
class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rect, int axis);
  static float GetPreferredSize(const RectTransform& rect, int axis);
  static float GetFlexibleSize(const RectTransform& rect, int axis);
  // Whether the object takes part in its parent's layout (active and not ignoring layout).
  static bool TakesPart(const GameObject& object);
};

}  // namespace glendrow::platform
