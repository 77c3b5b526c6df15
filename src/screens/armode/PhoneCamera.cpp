/*
 * Opens one feed per reported camera, plays one of them as the background texture and refits that
 * texture to the screen every frame. Start sets camAvailable last, and Update does nothing until
 * then. The feeds belong to feeds_; backCam, frontCam and currentCam are plain pointers into it
 * and hold only as long as its elements do.
 */
#include "screens/armode/PhoneCamera.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/services/camera/CameraFeed.h"
#include "screens/common/CameraCover.h"
#include "screens/common/SceneNames.h"
#include "state/BirdManager.h"

namespace glendrow::screens {

using platform::Log;

// Constructor and destructor are defined here because the header only forward-declares CameraFeed,
// and destroying the unique_ptrs in feeds_ needs the complete type.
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
      // The last camera that is not front facing wins: for back, front, back it is the third.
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

// The picture covers the screen in its own proportions (cropped, never stretched), so the photo
// taken of the screen is in proportion too; the fitter records the proportions shown.
void PhoneCamera::Update() {
  if (!camAvailable || !background) return;
  const CoverPlacement placed = CameraCover::Apply(*background, currentCam->videoRotationAngle(),
                                                   currentCam->videoVerticallyMirrored());
  if (fit) fit->aspectRatio = placed.shownAspect;
}

void PhoneCamera::SwapCameras() {
  if (!currentCam || devices.size() < 2) return;
  currentCam->Stop();
  // A name other than the first device's leads to the first, so from a third camera the swap goes
  // to the first and then alternates.
  currentCam->SetDeviceName(currentCam->deviceName() == devices[0].name ? devices[1].name : devices[0].name);
  currentCam->Play();
}

void PhoneCamera::OpenStartScreen() {
  if (currentCam) currentCam->Stop();
  auto* birds = state::BirdManager::Instance();
  scene::Open(birds && birds->selectedCollectionBirdTexture ? scene::kCollection : scene::kObjectFound);
}

}  // namespace glendrow::screens
