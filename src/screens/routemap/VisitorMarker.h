#pragma once
// The visitor on the map: a dot at the device's position inside a pale circle as wide as the
// reading's horizontal accuracy (none is drawn when the circle would hide under the dot).

#include "platform/engine/Component.h"
#include "state/MapProjection.h"

namespace glendrow::platform {
class GameObject;
}

namespace glendrow::screens {

class VisitorMarker : public platform::Component {
 public:
  static constexpr float kDotSize = 48;

  // Scene settings.
  platform::GameObject* dot = nullptr;
  platform::GameObject* accuracyCircle = nullptr;

  // `at` in the map's units from its top-left corner, y down; the radius in the same units.
  void Show(state::ScreenPoint at, double accuracyRadius);
  void Hide();
};

}  // namespace glendrow::screens
