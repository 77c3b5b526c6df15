#pragma once
// One mini game habitat as painted: the picture, the places a bird can hide in it and, for some
// habitats, a foreground layer with transparency that a parallax layer moves in front of it.

#include <optional>
#include <string>
#include <vector>

#include "Image.h"

namespace glendrow::art {

// `at` is the point on the perch where a bird's feet rest, in pixels from the picture's top left.
struct HidingSpot {
  std::string kind;
  sample::Point at;
};

struct HabitatArt {
  sample::Image picture;
  std::vector<HidingSpot> spots;
  std::optional<sample::Image> foreground;
};

}  // namespace glendrow::art
