/*
 * Converts between screen pixels and world units for an orthographic view centred on the camera's
 * position. Both directions use the same scale and the same half screen size, so they undo each
 * other.
 */
#include "platform/engine/world2d/Camera.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ui/Canvas.h"

namespace glendrow::platform {

Camera* Camera::main() {
  for (Camera* camera : FindObjectsOfType<Camera>())
    if (camera->isActiveAndEnabled()) return camera;
  return nullptr;
}

// The world and the canvases share the one logical screen.
Vector2 Camera::screenSize() {
  return Canvas::screenSize();
}

float Camera::pixelsPerUnit() const {
  // On a screen 1080 high, an orthographicSize of 5 shows 10 units, which gives 108 pixels per
  // unit. The fallback of 1 keeps callers from dividing by zero.
  return orthographicSize > 0 ? screenSize().y / (2 * orthographicSize) : 1;
}

float Camera::aspect() {
  const Vector2 size = screenSize();
  return size.y > 0 ? size.x / size.y : 1;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Vector3 eye = transform().position();
  const Vector2 half = screenSize() * 0.5f;
  const float ppu = pixelsPerUnit();
  return {eye.x + (screen.x - half.x) / ppu, eye.y + (screen.y - half.y) / ppu, eye.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Vector3 eye = transform().position();
  const Vector2 half = screenSize() * 0.5f;
  const float ppu = pixelsPerUnit();
  return {half.x + (world.x - eye.x) * ppu, half.y + (world.y - eye.y) * ppu, world.z - eye.z};
}

}  // namespace glendrow::platform
