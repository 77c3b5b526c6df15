#pragma once
// Fitting a picture of aspect r (width / height) into a rectangle W x H without distortion: when
// W > r x H the picture is fitted by height, (r x H, H); otherwise by width, (W, W / r). A square
// rectangle therefore fits a landscape picture by width and a portrait one by height. The choice
// can be made once from one rectangle and applied to another (a photo and its zoomed view).

#include "platform/engine/Geometry.h"

namespace glendrow::screens {

enum class FitBy { Height, Width };

class AspectFit {
 public:
  static FitBy Choose(float aspect, platform::Vector2 area);
  static platform::Vector2 Size(FitBy fit, float aspect, platform::Vector2 area);
  static platform::Vector2 Size(float aspect, platform::Vector2 area) {
    return Size(Choose(aspect, area), aspect, area);
  }
};

}  // namespace glendrow::screens
