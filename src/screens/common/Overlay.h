#pragma once
// A full-screen overlay over everything on its canvas (the zoomed photo): an opaque face that takes
// every tap, and a close button in the top-right corner that also answers the back key while the
// overlay is shown. Hidden as built; the screen shows it.

#include <functional>
#include <string>

#include "platform/engine/Geometry.h"

namespace glendrow::platform {
class Button;
class GameObject;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct Overlay {
  platform::GameObject* root = nullptr;
  platform::Button* closeButton = nullptr;

  static Overlay Create(platform::GameObject& canvas, const std::string& name, platform::Color color,
                        std::function<void()> onClose);
};

}  // namespace glendrow::screens
