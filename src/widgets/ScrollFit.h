#pragma once
// The scroll-fit check run after a list or text has been filled: the content goes back to local
// position zero, and at the end of the frame (once layout has sized the content) the scroll view
// is enabled exactly when the content's own size (its size delta, anchors not counted) is at least
// its parent's rect size on the axis; equal sizes enable scrolling, content that fits cannot be
// scrolled. The camera's horizontal strip uses the width form.

#include "platform/engine/Task.h"

namespace glendrow::platform {
class Component;
class RectTransform;
class ScrollRect;
}  // namespace glendrow::platform

namespace glendrow::widgets {

enum class ScrollAxis { Vertical, Horizontal };

class ScrollFit {
 public:
  static constexpr const char* kTaskName = "DisableScroll";

  // Resets the content position and starts the check as `owner`'s task "DisableScroll".
  static void ResetScroll(platform::Component& owner, platform::ScrollRect& scroll,
                          platform::RectTransform& content, ScrollAxis axis = ScrollAxis::Vertical);
  static platform::Task DisableScroll(platform::ScrollRect* scroll, platform::RectTransform* content,
                                      ScrollAxis axis);
  static bool ContentFillsParent(const platform::RectTransform& content, ScrollAxis axis);
};

}  // namespace glendrow::widgets
