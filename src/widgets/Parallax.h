#pragma once
// A background layer that follows the horizontal movement of a camera by a share, for depth: each
// frame the layer moves along the world's x axis by the camera's x movement since the previous
// frame times `parallaxSpeed`. The camera's vertical and depth movement are ignored. The previous
// position starts at 0, so the first frame takes over the camera's whole x position by that share.

#include "platform/engine/Component.h"

namespace glendrow::platform {
class Transform;
}

namespace glendrow::widgets {

class Parallax : public platform::Component {
 public:
  // Scene values.
  platform::Transform* cameraTransform = nullptr;
  float parallaxSpeed = 0.5f;

  void Update() override;

 private:
  float lastCameraX = 0;
};

}  // namespace glendrow::widgets
