#pragma once
// Scene "ARMode": the camera picture over the whole screen, the first sticker, the strip of bird
// tiles along the bottom, the shutter, the camera swap, the way back, the thumbnail with its
// loading circle, the delete target and the flash.

#include "screens/common/SceneNames.h"

namespace glendrow::content {
struct ContentStores;
}
namespace glendrow::platform {
class GameObject;
}

namespace glendrow::screens {

class ARModeScene {
 public:
  static constexpr const char* sceneName = scene::kArMode;
  static constexpr float kStripHeight = 300;

  static void Build(content::ContentStores& stores);
  // The strip's tile and a sticker, as the scene's templates make them.
  static platform::GameObject& BuildTile(platform::GameObject* parent);
  static platform::GameObject& BuildSticker(platform::GameObject* parent);
};

}  // namespace glendrow::screens
