/*
 * Ties the content strip to a horizontal ScrollRect; Unrestricted movement lets a drag pass the
 * first and last page, so bringing the strip back is the pager's work.
 */
#include "screens/common/PagedScroll.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"

namespace glendrow::screens {

platform::ScrollRect& PagedScroll::Create(platform::GameObject& view, platform::GameObject& content) {
  auto& scroll = view.AddComponent<platform::ScrollRect>();
  scroll.content = content.rectTransform();
  scroll.vertical = false;
  scroll.inertia = false;
  scroll.movementType = platform::ScrollRect::MovementType::Unrestricted;
  return scroll;
}

}  // namespace glendrow::screens
