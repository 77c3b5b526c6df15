#pragma once
// The device's cameras. One service is installed for the run (Instance); with none installed the
// device has no camera. A service lists its cameras and opens one for a CameraFeed, which then
// takes pictures from it once a frame on the main thread. The services are a V4L2 device, a still
// picture from a file, a generated QR picture, and a scripted camera for tests and the automation
// driver.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/camera/CameraSource.h"

namespace glendrow::platform {

struct CameraDevice {
  std::string name;
  bool isFrontFacing = false;
  bool operator==(const CameraDevice&) const = default;
};

class CameraService {
 public:
  virtual ~CameraService() = default;

  virtual std::vector<CameraDevice> devices() = 0;
  // Opens the named camera (the first listed one for an empty name) at about the requested size
  // (0 leaves the size to the camera); null when there is no such camera or it cannot be opened.
  virtual std::unique_ptr<CameraSource> Open(const std::string& name, int width, int height) = 0;

  static CameraService* Instance() { return instance_; }
  static void SetInstance(CameraService* service) { instance_ = service; }
  // The installed service's cameras; none without a service.
  static std::vector<CameraDevice> Devices() {
    return instance_ ? instance_->devices() : std::vector<CameraDevice>{};
  }

 private:
  inline static CameraService* instance_ = nullptr;
};

}  // namespace glendrow::platform
