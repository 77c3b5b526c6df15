#pragma once
// The camera picture of a screen: a raw image that takes no taps, over the whole of its parent
// until the screen's controller places the live picture to cover it in proportion (CameraCover),
// with the aspect fitter the controller keeps the picture's aspect in.

#include <string>

namespace glendrow::platform {
class AspectRatioFitter;
class GameObject;
class RawImage;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct CameraView {
  platform::RawImage* image = nullptr;
  platform::AspectRatioFitter* fit = nullptr;

  static CameraView Create(platform::GameObject& parent, const std::string& name);
};

}  // namespace glendrow::screens
