#include "platform/engine/world2d/Sprite.h"

namespace glendrow::platform {

Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
  // A zero or negative density would make the sprite infinitely large; fall back to the default.
  if (!(pixelsPerUnit > 0)) pixelsPerUnit = 100;
  return std::shared_ptr<Sprite>(new Sprite(std::move(texture), rect, pivot, pixelsPerUnit));
}

Rect Sprite::sourceRect() const {
  const float h = texture_ ? static_cast<float>(texture_->height()) : rect_.yMax();
  return {rect_.x, h - rect_.yMax(), rect_.width, rect_.height};
}

}  // namespace glendrow::platform
