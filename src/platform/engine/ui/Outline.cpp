/*
 * Draws a frame as four quads in one colour, or nothing when the thickness is not positive.
 */
#include "platform/engine/ui/Outline.h"

#include <algorithm>
#include <array>

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/UiDrawContext.h"

namespace glendrow::platform {
namespace {
// The side edges fill just the height between top and bottom, so corners are not drawn twice and a
// translucent colour stays even. The clamp keeps opposite edges from crossing.
std::array<Rect, 4> Edges(Rect r, float thickness) {
  const float t = std::clamp(thickness, 0.f, std::min(r.width, r.height) / 2);
  return {Rect{r.x, r.yMax() - t, r.width, t}, Rect{r.x, r.y, r.width, t},
          Rect{r.x, r.y + t, t, r.height - 2 * t}, Rect{r.xMax() - t, r.y + t, t, r.height - 2 * t}};
}
}  // namespace

void Outline::Populate(UiDrawContext& context) const {
  const RectTransform* rt = rectTransform();
  if (!rt || thickness <= 0) return;
  for (const Rect& edge : Edges(rt->rect(), thickness)) context.AddQuad(context.ToScreen(*rt, edge), color());
}

}  // namespace glendrow::platform
