#pragma once
// The cameras of a phone (or any device) as the browser offers them through getUserMedia: one
// facing away ("back") and one facing the visitor ("front"), chosen by facingMode, since the page
// may not list the real devices before the visitor allowed the camera. The picture is copied out of
// the page's video element whenever the browser has a new one; a refused permission or a device
// without that camera simply delivers no picture.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/camera/CameraService.h"

namespace glendrow::platform {

class WebCamera : public CameraService {
 public:
  static constexpr const char* kBack = "back";
  static constexpr const char* kFront = "front";

  std::vector<CameraDevice> devices() override { return {{kBack, false}, {kFront, true}}; }
  std::unique_ptr<CameraSource> Open(const std::string& name, int width, int height) override;
};

}  // namespace glendrow::platform
