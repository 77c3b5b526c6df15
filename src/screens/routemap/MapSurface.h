#pragma once
// The map's face: it takes the finger for the whole map. A drag pans (the map follows the finger),
// a pinch or a wheel turn zooms about the map's centre (the kit's scale gesture has no focus
// point), and a tap is handed on at its point. Points and moves are in the map's units from its
// top-left corner, y down, whatever the screen's scale.

#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/ui/PointerHandlers.h"
#include "state/MapProjection.h"

namespace glendrow::screens {

class MapSurface : public platform::Component,
                   public platform::BeginDragHandler,
                   public platform::DragHandler,
                   public platform::EndDragHandler,
                   public platform::PointerClickHandler,
                   public platform::ScaleHandler {
 public:
  std::function<void(double dx, double dy)> onPan;
  std::function<void(double factor)> onZoom;
  std::function<void(state::ScreenPoint at)> onTap;

  // The map's size in its own units.
  state::ViewRect View() const;
  // A screen point (pixels, y down) in the map's units.
  state::ScreenPoint ToMap(platform::Vector2 screenPoint) const;

  void OnBeginDrag(platform::PointerEventData&) override {}
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData&) override {}
  void OnPointerClick(platform::PointerEventData& data) override;
  void OnScale(float factor) override;

 private:
  // Screen pixels per map unit.
  float Scale() const;
};

}  // namespace glendrow::screens
