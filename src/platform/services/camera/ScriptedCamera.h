#pragma once
// A camera service whose cameras and picture are set by hand (tests, the automation driver). It
// starts with one back-facing camera and nothing in front of it; whatever is shown replaces the
// picture of every camera opened on it from the next frame on. It counts the reads of its list.

#include <string>

#include "platform/services/camera/CameraService.h"
#include "platform/services/camera/StillPicture.h"

namespace glendrow::platform {

class ScriptedCamera : public CameraService {
 public:
  static constexpr const char* kDefaultDeviceName = "Scripted camera";

  std::vector<CameraDevice> devices() override;
  std::unique_ptr<CameraSource> Open(const std::string& name, int width, int height) override;

  void SetDevices(std::vector<CameraDevice> devices) { devices_ = std::move(devices); }
  int deviceReads() const { return deviceReads_; }

  void ShowPicture(PixelBuffer pixels);
  // A generated card with the code of `text`; false (picture unchanged, `why` told) when no code can
  // hold it or the code made does not read back.
  bool ShowQr(const std::string& text, std::string* why = nullptr);
  // A picture file, decoded to fit the display limit; false (picture unchanged) when unreadable.
  bool ShowImageFile(const std::string& path);
  void SetRotationAngle(int degrees) { picture_->rotationAngle = degrees; }
  void SetVerticallyMirrored(bool mirrored) { picture_->verticallyMirrored = mirrored; }

 private:
  std::vector<CameraDevice> devices_{{kDefaultDeviceName, false}};
  int deviceReads_ = 0;
  std::shared_ptr<StillPicture> picture_ = std::make_shared<StillPicture>();
};

}  // namespace glendrow::platform
