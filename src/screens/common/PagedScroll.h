#pragma once
// The scroll view under a pager (widgets/DragSnapper): horizontal only, its content the strip of
// pages. The pager alone keeps the content on a page, so the view neither springs nor coasts.

namespace glendrow::platform {
class GameObject;
class ScrollRect;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct PagedScroll {
  // Adds the scroll view to `view`, scrolling `content`, a child of `view`.
  static platform::ScrollRect& Create(platform::GameObject& view, platform::GameObject& content);
};

}  // namespace glendrow::screens
