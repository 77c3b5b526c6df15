#pragma once
// The loading indicator: a round mark that turns in steps while shown (widgets/LoadingCircle),
// hidden as built; the caller places it.

#include <string>

namespace glendrow::platform {
class GameObject;
}

namespace glendrow::screens {

struct LoadingIndicator {
  static constexpr float kSize = 120;

  static platform::GameObject& Create(platform::GameObject& parent,
                                      const std::string& name = "LoadingCircle");
};

}  // namespace glendrow::screens
