/*
 * Shifts the layer by a share of the camera's x change: from 10 to 14 at 0.5 adds 2.
 */
#include "widgets/Parallax.h"

#include "platform/engine/Transform.h"

namespace glendrow::widgets {

void Parallax::Update() {
  if (!cameraTransform) return;
  const float cameraX = cameraTransform->position().x;
  platform::Vector3 position = transform().position();
  position.x += (cameraX - lastCameraX) * parallaxSpeed;
  transform().SetPosition(position);
  lastCameraX = cameraX;
}

}  // namespace glendrow::widgets
