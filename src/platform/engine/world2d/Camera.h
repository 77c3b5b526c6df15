#pragma once
// An orthographic camera of the 2D world, looking along +z from its transform's position.
// orthographicSize is half the view height in world units; the width follows the screen's aspect.
// Screen points here are pixels with y up from the bottom-left; z is the distance from the camera.

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace glendrow::platform {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  Color backgroundColor = Color::Black();

  // The first active and enabled camera of the loaded scenes, or nullptr.
  static Camera* main();

  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  // Screen pixels per world unit.
  float pixelsPerUnit() const;
  // The view's width over its height.
  static float aspect();

 private:
  static Vector2 screenSize();
};

}  // namespace glendrow::platform
