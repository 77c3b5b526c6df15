#pragma once
// A camera that shows a picture file, as the camera source "image:FILE" of the settings: one
// back-facing camera named "image" whose live picture is that file, decoded at each opening to
// fit the requested size (never enlarged). A file that cannot be decoded opens no camera.

#include <string>

#include "platform/services/camera/CameraService.h"

namespace glendrow::platform {

class ImageCamera : public CameraService {
 public:
  static constexpr const char* kDeviceName = "image";

  explicit ImageCamera(std::string path) : path_(std::move(path)) {}

  std::vector<CameraDevice> devices() override { return {{kDeviceName, false}}; }
  std::unique_ptr<CameraSource> Open(const std::string& name, int width, int height) override;

 private:
  std::string path_;
};

}  // namespace glendrow::platform
