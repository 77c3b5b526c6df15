#pragma once
// One leg of the route's line on the map: a bar from one pin's centre to the next one's, turned
// to the direction between them. Points are in the map's units from its top-left corner, y down.

#include "platform/engine/Component.h"
#include "state/MapProjection.h"

namespace glendrow::screens {

class MapLeg : public platform::Component {
 public:
  static constexpr float kThickness = 12;

  void Join(state::ScreenPoint from, state::ScreenPoint to);
};

}  // namespace glendrow::screens
