#pragma once
// The map's scale: a bar of a round length (1, 2 or 5 × 10^k metres, the longest that fits in
// kMaxWidth) with its length above it, "500 m" or "2 km" (the same in both languages).

#include <string>

#include "platform/engine/Component.h"
#include "state/MapProjection.h"

namespace glendrow::platform {
class GameObject;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class MapScaleBar : public platform::Component {
 public:
  static constexpr float kMaxWidth = 300;

  // Scene settings.
  platform::GameObject* bar = nullptr;
  platform::Text* label = nullptr;

  void Show(const state::MapProjection& projection);

  static std::string LengthText(double meters);
};

}  // namespace glendrow::screens
