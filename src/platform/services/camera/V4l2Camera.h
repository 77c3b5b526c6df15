#pragma once
// Cameras of the Linux video capture interface (V4L2), as the camera sources "device" (every
// /dev/videoN that captures video) and "v4l2:PATH" of the settings. A camera is named by its
// device path and counts as back-facing. It is opened at the requested size or what the driver
// offers nearest to it (640 x 480 when none is requested), in YUYV or else MJPEG, with memory-
// mapped buffers read without blocking: a frame not yet there is simply not taken this time.
// Paths that do not exist or do not capture are left out of the list.

#include <string>
#include <vector>

#include "platform/services/camera/CameraService.h"

namespace glendrow::platform {

class V4l2Camera : public CameraService {
 public:
  static constexpr int kDefaultWidth = 640;
  static constexpr int kDefaultHeight = 480;

  explicit V4l2Camera(std::vector<std::string> paths) : paths_(std::move(paths)) {}
  // /dev/video0 to /dev/video63.
  static std::vector<std::string> AllDevicePaths();

  std::vector<CameraDevice> devices() override;
  std::unique_ptr<CameraSource> Open(const std::string& name, int width, int height) override;

  static bool Captures(const std::string& path);

 private:
  std::vector<std::string> paths_;
};

}  // namespace glendrow::platform
