/*
 * Paints a square texture whose alpha alone carries the shape, on the first request, and hands out
 * that same shared texture from then on.
 */
#include "screens/routemap/MapDisc.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Texture.h"

namespace glendrow::screens {
namespace {

std::shared_ptr<platform::Texture> Paint() {
  platform::PixelBuffer pixels{MapDisc::kPixels, MapDisc::kPixels, {}};
  pixels.rgba.resize(std::size_t(MapDisc::kPixels) * MapDisc::kPixels * 4, 255);
  const double radius = MapDisc::kPixels / 2.0;
  for (int y = 0; y < MapDisc::kPixels; ++y)
    for (int x = 0; x < MapDisc::kPixels; ++x) {
      const double distance = std::hypot(x + 0.5 - radius, y + 0.5 - radius);
      // With a radius of 64, a pixel centre 63.5 away is fully opaque, one at 64 gets half, stored
      // as 128, and one at 64.5 is clear.
      const double coverage = std::clamp(radius - distance + 0.5, 0.0, 1.0);
      pixels.rgba[(std::size_t(y) * MapDisc::kPixels + x) * 4 + 3] =
          std::uint8_t(std::lround(coverage * 255));
    }
  return std::make_shared<platform::MemoryTexture>(std::move(pixels));
}

}  // namespace

std::shared_ptr<platform::Texture> MapDisc::Texture() {
  static const std::shared_ptr<platform::Texture> disc = Paint();
  return disc;
}

}  // namespace glendrow::screens
