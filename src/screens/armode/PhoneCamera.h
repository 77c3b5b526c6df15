#pragma once
// The camera picture behind the stickers: picks the camera facing away from the user, keeps the
// picture's aspect, mirroring and rotation right every frame, swaps between the first two cameras
// and leads back to the screen the visitor came from.
//
// A camera's facing is what the camera service reports: phones say which way each camera faces;
// a V4L2 device says nothing and counts as facing away, so a desktop's one camera is shown.

#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/services/camera/CameraService.h"

namespace glendrow::platform {
class AspectRatioFitter;
class CameraFeed;
class RawImage;
class Texture;
}  // namespace glendrow::platform

namespace glendrow::screens {

class PhoneCamera : public platform::Component {
 public:
  PhoneCamera();
  ~PhoneCamera() override;

  bool camAvailable = false;
  platform::CameraFeed* backCam = nullptr;
  platform::CameraFeed* frontCam = nullptr;
  platform::CameraFeed* currentCam = nullptr;
  std::vector<platform::CameraDevice> devices;
  std::shared_ptr<platform::Texture> defaultbBackground;
  platform::RawImage* background = nullptr;
  platform::AspectRatioFitter* fit = nullptr;

  void Start() override;
  void Update() override;
  void SwapCameras();
  void OpenStartScreen();

 private:
  std::vector<std::unique_ptr<platform::CameraFeed>> feeds_;
};

}  // namespace glendrow::screens
