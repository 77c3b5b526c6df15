#pragma once
// The face of a list row: a tappable band of the theme's row height for a vertical list, with
// its one-line label "Name", a trailing chevron and the hidden outline ("Outline") that list
// screens show on completed or visited entries. A row may carry a second, smaller line under the
// name ("Detail": a route's facts, an object's distance); the row is then taller. The row object
// carries the button; a row template adds its list item to it and binds the tap.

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
  platform::Text* detail = nullptr;

  // The label's left inset; a row with an icon moves the label past it.
  static constexpr float kLabelLeft = 50;

  // The height of a row with a detail line, and that line's share of it at the bottom.
  static constexpr float kDetailRowHeight = 230;
  static constexpr float kDetailHeight = 80;

  static ListRow Create(platform::GameObject& parent, const std::string& name, float labelLeft = kLabelLeft,
                        bool withDetail = false);
};

}  // namespace glendrow::screens
