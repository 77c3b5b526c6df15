/*
 * Draws the selected part of a texture over the whole rectangle as one quad.
 */
#include "platform/engine/ui/RawImage.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/UiDrawContext.h"

namespace glendrow::platform {

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture) return;
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({texture->width() * uvRect.width, texture->height() * uvRect.height});
}

void RawImage::Populate(UiDrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  std::optional<Rect> source;
  if (texture) {
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // Source pixels count y from the top, uvRect from the bottom: the lower half, {0, 0, 1, 0.5},
    // of a texture 100 high starts at (1 - 0.5) * 100 = 50.
    source = Rect{uvRect.x * w, (1 - uvRect.yMax()) * h, uvRect.width * w, uvRect.height * h};
  }
  context.AddQuad(context.ToScreen(*rt), color(), texture, source);
}

}  // namespace glendrow::platform
