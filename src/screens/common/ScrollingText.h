#pragma once
// A text that scrolls when it is longer than its area: the area takes drags anywhere on it (a
// clear face), its "Viewport" clips the "Text", which is the scroll view's content and grows with
// its lines. While lines are cut off at the bottom a fade ("Fade", in the colour behind the text)
// covers the cut edge, so the visitor sees there is more; it goes once the end is in view. The
// screen fills the text and runs the scroll-fit check (ScrollList::ResetScroll) after filling.

#include <string>

#include "platform/engine/Geometry.h"

namespace glendrow::platform {
class GameObject;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct ScrollingText {
  platform::ScrollRect* scroll = nullptr;
  platform::Text* text = nullptr;
  platform::RectTransform* content = nullptr;
  platform::GameObject* fade = nullptr;

  // Makes `area` the scroll view of a text of `fontSize` and `color` over a `behind` background.
  static ScrollingText Create(platform::GameObject& area, float fontSize, platform::Color color,
                              platform::Color behind, const std::string& textName = "Text");
};

}  // namespace glendrow::screens
