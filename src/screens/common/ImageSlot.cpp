/*
 * Fits textures into a slot's rectangle. Each way of showing goes through Put, which stores the
 * texture and sets the colour; after that Show changes the image's size, while ShowAtNativeSize
 * changes its scale. The area is read at the time of the call, so a slot resized later needs its
 * texture shown again.
 */
#include "screens/common/ImageSlot.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/RawImage.h"
#include "screens/common/Layout.h"

namespace glendrow::screens {
namespace {

float AspectOf(const platform::Texture& texture) {
  return static_cast<float>(texture.width()) / static_cast<float>(texture.height());
}

bool Showable(const platform::Texture* texture) {
  // Both sides must be above zero, because AspectOf divides by the height and a fit by width
  // divides by the aspect.
  return texture && texture->width() > 0 && texture->height() > 0;
}

// The picture shows in full colour; an empty slot stays clear rather than a white square.
void Put(platform::RawImage& image, std::shared_ptr<platform::Texture> texture) {
  image.texture = std::move(texture);
  image.SetColor(Showable(image.texture.get()) ? platform::Color::White() : platform::Color::Clear());
}

}  // namespace

ImageSlot ImageSlot::Create(platform::GameObject& parent, const std::string& name, platform::Vector2 size) {
  platform::GameObject& slot = platform::GameObject::CreateUI(name, &parent);
  Layout::Place(slot, {0.5f, 0.5f}, {0, 0}, size);
  platform::GameObject& picture = platform::GameObject::CreateUI("Image", &slot);
  auto& image = picture.AddComponent<platform::RawImage>();
  image.SetRaycastTarget(false);
  image.SetColor(platform::Color::Clear());
  return {&slot, &image};
}

ImageSlot ImageSlot::Of(platform::RawImage& image) {
  return {image.gameObject().parent(), &image};
}

platform::Vector2 ImageSlot::area() const {
  const platform::RectTransform* rect = slot ? slot->rectTransform() : nullptr;
  // With no rectangle the area is zero, and a picture fitted to it shrinks to nothing.
  if (!rect) return {0, 0};
  const platform::Rect r = rect->rect();
  return {r.width, r.height};
}

FitBy ImageSlot::Show(std::shared_ptr<platform::Texture> texture) const {
  // Chosen before the texture is moved away below. An empty texture has no aspect to compare and
  // reports Width.
  const FitBy fit = Showable(texture.get()) ? AspectFit::Choose(AspectOf(*texture), area()) : FitBy::Width;
  Show(std::move(texture), fit);
  return fit;
}

void ImageSlot::Show(std::shared_ptr<platform::Texture> texture, FitBy fit) const {
  Put(*image, std::move(texture));
  // The parameter has been moved from, so the checks read the image's own texture.
  if (!Showable(image->texture.get())) return;
  image->rectTransform()->SetSizeDelta(AspectFit::Size(fit, AspectOf(*image->texture), area()));
}

void ImageSlot::ShowAtNativeSize(std::shared_ptr<platform::Texture> texture) const {
  Put(*image, std::move(texture));
  image->SetNativeSize();
  if (!Showable(image->texture.get())) return;
  const platform::Vector2 native = image->rectTransform()->sizeDelta();
  const platform::Vector2 fitted = AspectFit::Size(AspectOf(*image->texture), area());
  // A 200 x 100 icon in a 100 x 100 area fits at 100 x 50, giving a scale of 0.5. The two ratios
  // agree as long as the native size has the texture's proportions; taking the smaller keeps the
  // icon inside the area otherwise.
  const float scale = std::min(fitted.x / native.x, fitted.y / native.y);
  image->rectTransform()->SetLocalScale({scale, scale, 1});
}

}  // namespace glendrow::screens
