#pragma once
// Draws a sprite at its object's transform in the 2D world. Sprites are drawn by sortingOrder,
// equal orders in creation order, all below the canvases.

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/world2d/Sprite.h"

namespace glendrow::platform {

class Camera;
struct DrawList;

class SpriteRenderer : public Component {
 public:
  SpriteRenderer();

  std::shared_ptr<Sprite> sprite;
  Color color = Color::White();
  int sortingOrder = 0;
  bool flipX = false;

  // World-space bounds of the drawn sprite (empty without a sprite).
  Rect bounds() const;
  std::uint64_t creationIndex() const { return creationIndex_; }
  // Appends the sprite as seen through the camera.
  void Draw(const Camera& camera, DrawList& list) const;

 private:
  void WorldCorners(Vector2 corners[4]) const;
  std::uint64_t creationIndex_;
};

}  // namespace glendrow::platform
