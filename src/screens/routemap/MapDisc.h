#pragma once
// The one round shape the map draws with: a white disc, edges smoothed over a pixel, which the
// raw images showing it tint (pins, the visitor's dot, the accuracy circle). Made once per run.

#include <memory>

namespace glendrow::platform {
class Texture;
}

namespace glendrow::screens {

struct MapDisc {
  static constexpr int kPixels = 128;

  static std::shared_ptr<platform::Texture> Texture();
};

}  // namespace glendrow::screens
