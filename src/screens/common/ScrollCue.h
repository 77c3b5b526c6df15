#pragma once
// Shows the fade over a scroll view's cut edge exactly while content lies beyond the viewport's
// bottom: checked after the frame's updates, so a text filled or scrolled this frame is seen.

#include "platform/engine/Component.h"

namespace glendrow::platform {
class GameObject;
class RectTransform;
}  // namespace glendrow::platform

namespace glendrow::screens {

class ScrollCue : public platform::Component {
 public:
  platform::RectTransform* viewport = nullptr;
  platform::RectTransform* content = nullptr;
  platform::GameObject* fade = nullptr;

  // Whether content of `contentHeight`, scrolled up by `scrolled`, reaches below a viewport of
  // `viewportHeight`.
  static bool MoreBelow(float contentHeight, float scrolled, float viewportHeight);
  void LateUpdate() override;
};

}  // namespace glendrow::screens
