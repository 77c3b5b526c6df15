/*
 * A camera service whose picture is set by calls while it runs. Sources are opened on the same
 * picture_ that ShowPicture changes, and the QR and file variants end in ShowPicture too, so they
 * leave the earlier picture in place when they fail.
 */
#include "platform/services/camera/ScriptedCamera.h"

#include <algorithm>

#include "platform/services/camera/QrCamera.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"

namespace glendrow::platform {

std::vector<CameraDevice> ScriptedCamera::devices() {
  ++deviceReads_;
  return devices_;
}

std::unique_ptr<CameraSource> ScriptedCamera::Open(const std::string& name, int, int) {
  // Looks at devices_ directly, so an opening does not add to deviceReads_.
  const bool known = std::any_of(devices_.begin(), devices_.end(),
                                 [&](const CameraDevice& device) { return device.name == name; });
  if (devices_.empty() || (!name.empty() && !known)) return nullptr;
  return std::make_unique<StillPictureSource>(picture_);
}

void ScriptedCamera::ShowPicture(PixelBuffer pixels) {
  // A new buffer each time: a holder of the old one keeps its pixels unchanged.
  picture_->pixels = std::make_shared<const PixelBuffer>(std::move(pixels));
  ++picture_->version;
}

bool ScriptedCamera::ShowQr(const std::string& text, std::string* why) {
  QrCard card = QrCamera::CardFor(text);
  if (!card.picture) {
    if (why) *why = card.error;
    return false;
  }
  ShowPicture(std::move(*card.picture));
  return true;
}

bool ScriptedCamera::ShowImageFile(const std::string& path) {
  auto bytes = Files::ReadBytes(path);
  if (!bytes) return false;
  auto pixels = ImageCodec::DecodePixels(*bytes, ImageCodec::displayWidth(), ImageCodec::displayHeight());
  if (pixels) ShowPicture(std::move(*pixels));
  return pixels.has_value();
}

}  // namespace glendrow::platform
