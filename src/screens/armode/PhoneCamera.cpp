#include "screens/armode/PhoneCamera.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/services/camera/CameraFeed.h"
#include "screens/common/SceneNames.h"
#include "state/BirdManager.h"

namespace glendrow::screens {

using platform::Log;

PhoneCamera::PhoneCamera() = default;
PhoneCamera::~PhoneCamera() = default;

void PhoneCamera::Start() {
  if (background) defaultbBackground = background->texture;
  devices = platform::CameraService::Devices();
  if (devices.empty()) {
    Log::Information("No camera detected");
    camAvailable = false;
    return;
  }
  const platform::Vector2 screen = platform::Canvas::screenSize();
  for (const auto& device : devices) {
    feeds_.push_back(std::make_unique<platform::CameraFeed>(device.name, int(screen.x), int(screen.y)));
    if (device.isFrontFacing) {
      frontCam = feeds_.back().get();
    } else {
      backCam = feeds_.back().get();
      currentCam = backCam;
    }
  }
  if (!currentCam) {
    Log::Information("Unable to find backcam");
    return;
  }
  currentCam->Play();
  if (background) background->texture = currentCam->texture();
  camAvailable = true;
}

void PhoneCamera::Update() {
  if (!camAvailable) return;
  const platform::Vector2 screen = platform::Canvas::screenSize();
  const float ratio = screen.y / screen.x;
  if (fit) fit->aspectRatio = ratio;
  if (!background) return;
  const float mirror = currentCam->videoVerticallyMirrored() ? -1.f : 1.f;
  background->transform().SetLocalScale({ratio, mirror * ratio, ratio});
  background->transform().SetLocalRotation(-float(currentCam->videoRotationAngle()));
}

void PhoneCamera::SwapCameras() {
  if (!currentCam || devices.size() < 2) return;
  currentCam->Stop();
  currentCam->SetDeviceName(currentCam->deviceName() == devices[0].name ? devices[1].name : devices[0].name);
  currentCam->Play();
}

void PhoneCamera::OpenStartScreen() {
  if (currentCam) currentCam->Stop();
  auto* birds = state::BirdManager::Instance();
  scene::Open(birds && birds->selectedCollectionBirdTexture ? scene::kCollection : scene::kObjectFound);
}

}  // namespace glendrow::screens
