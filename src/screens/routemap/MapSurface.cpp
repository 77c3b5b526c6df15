/*
 * Converts pointer input from screen and world space into map units and passes it to whichever
 * callbacks are set. It moves nothing itself; the callbacks' owner does.
 */
#include "screens/routemap/MapSurface.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"

namespace glendrow::screens {

state::ViewRect MapSurface::View() const {
  const platform::Rect rect = gameObject().rectTransform()->rect();
  return {0, 0, rect.width, rect.height};
}

float MapSurface::Scale() const {
  const auto* rect = gameObject().rectTransform();
  const float width = rect->rect().width;
  // A rectangle with no width yet counts as scale 1, which keeps the callers from dividing by
  // zero.
  return width > 0 ? rect->worldRect().width / width : 1;
}

state::ScreenPoint MapSurface::ToMap(platform::Vector2 screenPoint) const {
  const platform::Vector2 world = platform::Canvas::ScreenToWorld(screenPoint);
  const platform::Rect shown = gameObject().rectTransform()->worldRect();
  const float scale = Scale();
  // Measured down from the top edge to turn y over: at scale 2, a point 200 to the right of the
  // left edge is 100 map units in.
  return {(world.x - shown.x) / scale, (shown.yMax() - world.y) / scale};
}

void MapSurface::OnDrag(platform::PointerEventData& data) {
  const float scale = Scale();
  // The event's delta is in world space, y up.
  if (onPan) onPan(data.delta.x / scale, -data.delta.y / scale);
}

void MapSurface::OnPointerClick(platform::PointerEventData& data) {
  if (onTap) onTap(ToMap(data.position));
}

void MapSurface::OnScale(float factor) {
  if (onZoom) onZoom(factor);
}

}  // namespace glendrow::screens
