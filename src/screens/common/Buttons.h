#pragma once
// Thumb-sized buttons in the shared look: a filled face that takes taps with a centred label
// "Label" on it. Inside a layout group the group places and sizes a button; `Layout::Place`
// (or CreateCentred) puts a free-standing one.

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "screens/common/Caption.h"

namespace glendrow::platform {
class Button;
class GameObject;
}  // namespace glendrow::platform

namespace glendrow::screens {

enum class ButtonStyle { Primary, Secondary, Plain };
enum class ArrowDirection { Previous, Next };

class Buttons {
 public:
  using Callback = std::function<void()>;

  // A click calls `onClick` (none: the caller adds listeners).
  static platform::Button& Create(platform::GameObject& parent, const std::string& name,
                                  const Caption& caption, Callback onClick,
                                  ButtonStyle style = ButtonStyle::Primary);
  // Makes `object` tappable: a flat face of `color` that takes taps, and the button on it.
  static platform::Button& AddFace(platform::GameObject& object, platform::Color color);
  // A square "‹" or "›" button of kArrowSize; the caller places it.
  static constexpr float kArrowSize = 140;
  static platform::Button& CreateArrow(platform::GameObject& parent, const std::string& name,
                                       ArrowDirection direction, Callback onClick);
  // Lays the buttons out in a row along the bottom of their parent, equal widths with gaps between,
  // over a centred span of `width` (the parent's column), `height` high, `bottom` above the edge.
  static void PlaceRow(const std::vector<platform::Button*>& buttons, float width, float height,
                       float bottom);
  // Create, then placed at `position` from the parent's centre at the theme's button size.
  static platform::Button& CreateCentred(platform::GameObject& parent, const std::string& name,
                                         const Caption& caption, Callback onClick, ButtonStyle style,
                                         platform::Vector2 position);
};

}  // namespace glendrow::screens
