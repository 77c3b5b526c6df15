#pragma once
// Paints the photos of the objects: a sky with sun and clouds over layered land that matches the
// object's habitat (forest, dunes, swamp, meadow). The same seed always gives the same picture.

#include <cstdint>

#include "Image.h"

namespace glendrow::sample {

class LandscapePainter {
 public:
  LandscapePainter(int width, int height) : width_(width), height_(height) {}

  Image Paint(int habitatId, std::uint64_t seed) const;
  // A few far-off birds in the sky; cheap, so copies of one landscape can be told apart.
  void AddDistantBirds(Image& image, std::uint64_t seed) const;

 private:
  int width_;
  int height_;
};

}  // namespace glendrow::sample
