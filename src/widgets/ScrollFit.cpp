/*
 * Resets the content's position at once and decides later, from its size against its parent's,
 * whether scrolling is enabled.
 */
#include "widgets/ScrollFit.h"

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Yield.h"
#include "platform/engine/ui/ScrollRect.h"

namespace glendrow::widgets {

void ScrollFit::ResetScroll(platform::Component& owner, platform::ScrollRect& scroll,
                            platform::RectTransform& content, ScrollAxis axis) {
  content.SetLocalPosition({0, 0, 0});
  owner.StartCoroutine(kTaskName, DisableScroll(&scroll, &content, axis));
}

platform::Task ScrollFit::DisableScroll(platform::ScrollRect* scroll, platform::RectTransform* content,
                                        ScrollAxis axis) {
  // Both pointers are used after this wait, so the scroll view and the content must still exist at
  // the end of the frame.
  co_await platform::WaitForEndOfFrame{};
  scroll->SetEnabled(ContentFillsParent(*content, axis));
}

bool ScrollFit::ContentFillsParent(const platform::RectTransform& content, ScrollAxis axis) {
  const platform::GameObject* parent = content.gameObject().parent();
  const platform::RectTransform* parentRect = parent ? parent->rectTransform() : nullptr;
  // With no parent rect there is no size to compare against, and the scroll view is enabled.
  if (!parentRect) return true;
  if (axis == ScrollAxis::Vertical) return content.sizeDelta().y >= parentRect->rect().height;
  return content.sizeDelta().x >= parentRect->rect().width;
}

}  // namespace glendrow::widgets
