#pragma once
// A rectangle that shows one picture fitted into it (AspectFit), centred: the slot object sets
// the area, its child "Image" carries the raw image. Show sizes the image's rectangle to the fit
// (photos); ShowAtNativeSize keeps the texture's native size as the image's size, as icons must,
// and scales the image down or up to the fit instead. An empty texture leaves the slot clear.

#include <memory>
#include <string>

#include "platform/engine/Geometry.h"
#include "screens/common/AspectFit.h"

namespace glendrow::platform {
class GameObject;
class RawImage;
class Texture;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct ImageSlot {
  platform::GameObject* slot = nullptr;
  platform::RawImage* image = nullptr;

  // A slot of `size` at the centre of `parent`; the caller may place it with Layout.
  static ImageSlot Create(platform::GameObject& parent, const std::string& name, platform::Vector2 size);
  // The slot for an image already in the scene: the image's parent rectangle is the area.
  static ImageSlot Of(platform::RawImage& image);

  // Shows the texture at the fit chosen for this slot's area, and returns that choice.
  FitBy Show(std::shared_ptr<platform::Texture> texture) const;
  // Shows the texture at a fit chosen elsewhere (the zoomed view follows the photo's choice).
  void Show(std::shared_ptr<platform::Texture> texture, FitBy fit) const;
  void ShowAtNativeSize(std::shared_ptr<platform::Texture> texture) const;

  platform::Vector2 area() const;
};

}  // namespace glendrow::screens
