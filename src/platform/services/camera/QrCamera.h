#pragma once
// A camera that shows a QR code, as the camera source "qr:TEXT" of the settings: one back-facing
// camera named "qr" whose live picture is a white card with the code of TEXT on a dark ground.
// Card() draws such a picture for the scripted camera and for tests.

#include <optional>
#include <string>

#include "platform/services/camera/CameraService.h"

namespace glendrow::platform {

class QrCamera : public CameraService {
 public:
  static constexpr const char* kDeviceName = "qr";
  static constexpr int kCardWidth = 640;
  static constexpr int kCardHeight = 480;

  explicit QrCamera(std::string text) : text_(std::move(text)) {}

  std::vector<CameraDevice> devices() override { return {{kDeviceName, false}}; }
  // The picture keeps its own size whatever is requested, as a camera with one mode does.
  std::unique_ptr<CameraSource> Open(const std::string& name, int width, int height) override;

  // The code of `text` (UTF-8) on a card filling most of a width x height picture; empty when the
  // text cannot be encoded (too long for a QR code) or the picture is too small for the code.
  static std::optional<PixelBuffer> Card(const std::string& text, int width = kCardWidth,
                                         int height = kCardHeight);

 private:
  std::string text_;
};

}  // namespace glendrow::platform
