#pragma once
// A still picture in front of a camera: the image, generated QR and scripted cameras show one.
// Whoever owns it replaces the pixels as a whole and raises the version; every camera opened on
// it delivers each version once.

#include <cstdint>
#include <memory>

#include "platform/services/camera/CameraSource.h"

namespace glendrow::platform {

struct StillPicture {
  std::shared_ptr<const PixelBuffer> pixels;  // null while nothing is in front of the camera
  std::uint64_t version = 0;
  int rotationAngle = 0;
  bool verticallyMirrored = false;
};

class StillPictureSource : public CameraSource {
 public:
  explicit StillPictureSource(std::shared_ptr<const StillPicture> picture) : picture_(std::move(picture)) {}

  bool TakeFrame(PixelBuffer& frame) override {
    if (!picture_->pixels || picture_->version == taken_) return false;
    taken_ = picture_->version;
    frame = *picture_->pixels;
    return true;
  }
  int rotationAngle() const override { return picture_->rotationAngle; }
  bool verticallyMirrored() const override { return picture_->verticallyMirrored; }

 private:
  std::shared_ptr<const StillPicture> picture_;
  std::uint64_t taken_ = 0;
};

}  // namespace glendrow::platform
