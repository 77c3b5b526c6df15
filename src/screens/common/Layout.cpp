#include "screens/common/Layout.h"

#include "platform/engine/GameObject.h"

namespace glendrow::screens {

void Layout::Place(platform::GameObject& object, platform::Vector2 anchor, platform::Vector2 position,
                   platform::Vector2 size) {
  auto* rt = object.rectTransform();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
}

void Layout::Stretch(platform::GameObject& object, Insets insets) {
  object.rectTransform()->Stretch(insets.left, insets.bottom, insets.right, insets.top);
}

}  // namespace glendrow::screens
