#pragma once
// The bird tile of the collection grid and of the camera's bird strip: a square button showing
// the bird's picture fitted into it ("BirdImage", a raw image at its native size, scaled to fit)
// and the lock ("Locked") drawn over a bird not yet collected, hidden as built. The list item
// that fills the tile and the operation a tap calls belong to the screen's row template.

#include <string>

#include "screens/common/ImageSlot.h"

namespace glendrow::platform {
class Button;
class GameObject;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct BirdTile {
  static constexpr float kSize = 300;

  platform::GameObject* tile = nullptr;
  platform::Button* button = nullptr;
  ImageSlot picture;
  platform::GameObject* lockedImage = nullptr;

  static BirdTile Create(platform::GameObject& parent, const std::string& name, float size = kSize);
};

}  // namespace glendrow::screens
