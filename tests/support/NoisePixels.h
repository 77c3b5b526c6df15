#pragma once
// Pixels of random noise, so a PNG of them is about as large as a camera picture's of that size
// (a plain colour would compress to almost nothing).

#include <random>

#include "platform/engine/Texture.h"

namespace glendrow::test {

inline platform::PixelBuffer NoisePixels(int width, int height, unsigned seed) {
  platform::PixelBuffer pixels{width, height, {}};
  std::mt19937 random(seed);
  pixels.rgba.resize(std::size_t(width) * height * 4);
  for (std::size_t i = 0; i < pixels.rgba.size(); ++i) pixels.rgba[i] = i % 4 == 3 ? 255 : random() % 256;
  return pixels;
}

}  // namespace glendrow::test
