/*
 * Compares the area's width with the width the picture would have at full height; equal
 * proportions count as a fit by width.
 */
#include "screens/common/AspectFit.h"

namespace glendrow::screens {

FitBy AspectFit::Choose(float aspect, platform::Vector2 area) {
  return area.x > aspect * area.y ? FitBy::Height : FitBy::Width;
}

platform::Vector2 AspectFit::Size(FitBy fit, float aspect, platform::Vector2 area) {
  if (fit == FitBy::Height) return {aspect * area.y, area.y};
  return {area.x, area.x / aspect};
}

}  // namespace glendrow::screens
