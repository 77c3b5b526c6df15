#pragma once
// Paints a bird's icon: a stylised bird in side view in the species' colours, on a transparent
// square, with a dark outline so that white birds stand out on light screens too.

#include "Catalogue.h"
#include "Image.h"

namespace glendrow::sample {

Image PaintBirdIcon(const BirdLook& look, int size);

}  // namespace glendrow::sample
