#pragma once
// A whole texture (or the part of it uvRect selects, as fractions with y up) tinted by the
// colour. Camera pictures and downloaded photos are shown with these.

#include <memory>

#include "platform/engine/Texture.h"
#include "platform/engine/ui/Graphic.h"

namespace glendrow::platform {

class RawImage : public Graphic {
 public:
  std::shared_ptr<Texture> texture;
  Rect uvRect{0, 0, 1, 1};

  // Sizes the rectangle to the texture's native pixel size; nothing without a texture.
  void SetNativeSize();
  void Populate(UiDrawContext& context) const override;
};

}  // namespace glendrow::platform
