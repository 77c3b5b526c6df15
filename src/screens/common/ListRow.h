#pragma once
// The face of a list row: a tappable band of the theme's row height for a vertical list, with
// its one-line label "Name", a trailing chevron and the hidden outline ("Outline") that list
// screens show on completed or visited entries. The row object carries the button; a row
// template adds its list item to it and binds the tap.

#include <string>

namespace glendrow::platform {
class Button;
class GameObject;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct ListRow {
  platform::GameObject* row = nullptr;
  platform::Button* button = nullptr;
  platform::Text* label = nullptr;
  platform::GameObject* outline = nullptr;

  // The label's left inset; a row with an icon moves the label past it.
  static constexpr float kLabelLeft = 50;

  static ListRow Create(platform::GameObject& parent, const std::string& name, float labelLeft = kLabelLeft);
};

}  // namespace glendrow::screens
