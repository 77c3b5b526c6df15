#pragma once
// Paints the round sign of a season (1 spring, 2 summer, 3 autumn, 4 winter) on a transparent square.

#include "Image.h"

namespace glendrow::sample {

Image PaintSeasonIcon(int seasonId, int size);

}  // namespace glendrow::sample
