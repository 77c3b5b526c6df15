#include "screens/common/ScrollCue.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace glendrow::screens {

// A unit of slack: layout rounding must not leave a fade over text that ends at the edge.
bool ScrollCue::MoreBelow(float contentHeight, float scrolled, float viewportHeight) {
  return contentHeight - scrolled > viewportHeight + 1;
}

void ScrollCue::LateUpdate() {
  if (!viewport || !content || !fade) return;
  const bool more = MoreBelow(content->rect().height, content->anchoredPosition().y, viewport->rect().height);
  if (fade->activeSelf() != more) fade->SetActive(more);
}

}  // namespace glendrow::screens
