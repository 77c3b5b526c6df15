#pragma once
// A piece of a texture to draw: its rect in texture pixels (origin bottom-left), the pivot as a
// fraction of that rect, and how many texture pixels make one world unit.

#include <memory>

#include "platform/engine/Geometry.h"
#include "platform/engine/Texture.h"

namespace glendrow::platform {

class Sprite {
 public:
  static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                        float pixelsPerUnit = 100);

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  Rect rect() const { return rect_; }
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }
  // Size in world units.
  Vector2 worldSize() const { return rect_.size() / pixelsPerUnit_; }
  // The rect in texture pixels with y down, as draw commands take it.
  Rect sourceRect() const;

 private:
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit);
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vector2 pivot_;
  float pixelsPerUnit_;
};

}  // namespace glendrow::platform
