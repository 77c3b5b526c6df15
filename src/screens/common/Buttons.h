#pragma once
// Thumb-sized buttons in the shared look: a filled face that takes taps with a centred label
// "Label" on it. Inside a layout group the group places and sizes a button; `Layout::Place`
// (or CreateCentred) puts a free-standing one.

#include <functional>
#include <string>

#include "platform/engine/Geometry.h"
#include "screens/common/Caption.h"

namespace glendrow::platform {
class Button;
class GameObject;
}  // namespace glendrow::platform

namespace glendrow::screens {

enum class ButtonStyle { Primary, Secondary, Plain };

class Buttons {
 public:
  using Callback = std::function<void()>;

  // A click calls `onClick` (none: the caller adds listeners).
  static platform::Button& Create(platform::GameObject& parent, const std::string& name,
                                  const Caption& caption, Callback onClick,
                                  ButtonStyle style = ButtonStyle::Primary);
  // Makes `object` tappable: a flat face of `color` that takes taps, and the button on it.
  static platform::Button& AddFace(platform::GameObject& object, platform::Color color);
  // Create, then placed at `position` from the parent's centre at the theme's button size.
  static platform::Button& CreateCentred(platform::GameObject& parent, const std::string& name,
                                         const Caption& caption, Callback onClick, ButtonStyle style,
                                         platform::Vector2 position);
};

}  // namespace glendrow::screens
