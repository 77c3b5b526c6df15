/*
 * Turns a sprite or texture into a single tinted quad. A sprite takes precedence for the size, the
 * texture and the source area; a bare texture is drawn without a source area.
 */
#include "platform/engine/ui/Image.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/UiDrawContext.h"

namespace glendrow::platform {
namespace {
// Sprites are authored at 100 pixels per unit for a canvas unit of one reference pixel.
constexpr float kReferencePixelsPerUnit = 100;

// The smaller ratio keeps the whole picture visible: 200x100 in a 100x100 area scales by 0.5 to
// 100x50, moved by 25 in y. An empty picture or area returns the area as it is, which avoids a
// division by zero.
Rect FitInside(Rect area, Vector2 picture) {
  if (picture.x <= 0 || picture.y <= 0 || area.width <= 0 || area.height <= 0) return area;
  const float scale = std::min(area.width / picture.x, area.height / picture.y);
  const Vector2 size = picture * scale;
  return {area.x + (area.width - size.x) / 2, area.y + (area.height - size.y) / 2, size.x, size.y};
}
}  // namespace

Vector2 Image::nativeSize() const {
  if (sprite) return sprite->rect().size() * (kReferencePixelsPerUnit / sprite->pixelsPerUnit());
  if (texture) return {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return {};
}

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  const Vector2 size = nativeSize();
  if (!rt || (!sprite && !texture)) return;
  // With both anchors at one point, the size delta is the full size rather than an addition to a
  // stretched one.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(size);
}

void Image::Populate(UiDrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const Rect area = preserveAspect ? FitInside(rt->rect(), nativeSize()) : rt->rect();
  std::optional<Rect> source;
  if (sprite) source = sprite->sourceRect();
  context.AddQuad(context.ToScreen(*rt, area), color(), shownTexture(), source);
}

}  // namespace glendrow::platform
