/*
 * Places a bar by its middle, length and angle, so it must be joined again whenever its end points
 * move.
 */
#include "screens/routemap/MapLeg.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace glendrow::screens {

// From (0, 0) to (30, 40) the bar is 50 long, centred at (15, -20) and turned by about -53
// degrees.
void MapLeg::Join(state::ScreenPoint from, state::ScreenPoint to) {
  constexpr double kDegreesPerRadian = 180 / 3.141592653589793;
  const double dx = to.x - from.x, dy = to.y - from.y;
  auto* rect = gameObject().rectTransform();
  rect->SetAnchoredPosition({float((from.x + to.x) / 2), -float((from.y + to.y) / 2)});
  rect->SetSizeDelta({float(std::hypot(dx, dy)), kThickness});
  // Screen y runs down, the transform's angle counter-clockwise with y up.
  rect->SetLocalRotation(float(-std::atan2(dy, dx) * kDegreesPerRadian));
}

}  // namespace glendrow::screens
