/*
 * Fits the bar and its label to the projection's current scale, so Show must follow each zoom.
 */
#include "screens/routemap/MapScaleBar.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Text.h"

namespace glendrow::screens {

std::string MapScaleBar::LengthText(double meters) {
  const long rounded = std::lround(meters);
  // Rounding comes first, so 999.6 reads "1 km". The division drops any remainder, which suits
  // whole kilometres only.
  return rounded >= 1000 ? std::to_string(rounded / 1000) + " km" : std::to_string(rounded) + " m";
}

void MapScaleBar::Show(const state::MapProjection& projection) {
  const state::ScaleBar scale = projection.ChooseScaleBar(kMaxWidth);
  if (bar) {
    auto* rect = bar->rectTransform();
    rect->SetSizeDelta({float(scale.pixels), rect->sizeDelta().y});
  }
  if (label) label->text = LengthText(scale.meters);
}

}  // namespace glendrow::screens
