#pragma once
// The check-in by the number on the object's poster, for a visitor whose camera cannot scan: a
// notice saying why, the number typed so far, and a pad of thumb-sized digit buttons with erase
// and check-in keys. Paths under the given parent: NumberEntry/Notice, NumberEntry/Number,
// NumberEntry/Digit0 ... Digit9, NumberEntry/EraseButton, NumberEntry/CheckInButton. Built
// hidden; the screen shows it when no camera picture comes.

#include <functional>

namespace glendrow::platform {
class GameObject;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct NumberPadKeys {
  std::function<void(int digit)> onDigit;
  std::function<void()> onErase;
  std::function<void()> onCheckIn;
};

struct NumberPad {
  platform::GameObject* root = nullptr;
  platform::Text* number = nullptr;

  // Between `top` and `bottom` canvas units from the parent's top and bottom edges.
  static NumberPad Create(platform::GameObject& parent, float top, float bottom, const NumberPadKeys& keys);
};

}  // namespace glendrow::screens
