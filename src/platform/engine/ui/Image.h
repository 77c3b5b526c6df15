#pragma once
// A picture from a sprite (or a whole texture), tinted by the colour; a plain coloured rectangle
// when it has neither. preserveAspect fits the picture inside the rectangle, centred.

#include <memory>

#include "platform/engine/Texture.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/LayoutSource.h"
#include "platform/engine/world2d/Sprite.h"

namespace glendrow::platform {

class Image : public Graphic, public LayoutSource {
 public:
  std::shared_ptr<Sprite> sprite;
  std::shared_ptr<Texture> texture;  // used when there is no sprite
  bool preserveAspect = false;

  // The picture's own size in canvas units (zero without a picture).
  Vector2 nativeSize() const;
  // Sizes the rectangle to the picture.
  void SetNativeSize();

  void Populate(UiDrawContext& context) const override;
  float preferredSize(int axis) const override { return axis == 0 ? nativeSize().x : nativeSize().y; }

 private:
  const std::shared_ptr<Texture>& shownTexture() const { return sprite ? sprite->texture() : texture; }
};

}  // namespace glendrow::platform
