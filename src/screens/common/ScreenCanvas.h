#pragma once
// The root of a screen: a canvas fitted to the screen, with the scene's EventSystem as a root
// object beside it.

#include <string>

namespace glendrow::platform {
class GameObject;
}

namespace glendrow::screens {

class ScreenCanvas {
 public:
  static platform::GameObject& Create(const std::string& name = "Canvas");
};

}  // namespace glendrow::screens
