#pragma once
// A camera that shows a QR code, as the camera source "qr:TEXT" of the settings: one back-facing
// camera named "qr" whose live picture is a white card with the code of TEXT on a dark ground.
// CardFor() makes that picture for any text a QR code can hold: the smallest version the text fits,
// with the most error correction that version allows, drawn large enough to read and read back
// before it is shown. Card() draws a code at a given picture size for tests and benches.

#include <optional>
#include <string>

#include "platform/services/camera/CameraService.h"

namespace glendrow::platform {

// A card for a text, or why there is none.
struct QrCard {
  std::optional<PixelBuffer> picture;
  std::string error;
};

class QrCamera : public CameraService {
 public:
  static constexpr const char* kDeviceName = "qr";
  static constexpr int kCardWidth = 640;
  static constexpr int kCardHeight = 480;

  explicit QrCamera(std::string text) : text_(std::move(text)) {}

  std::vector<CameraDevice> devices() override { return {{kDeviceName, false}}; }
  // The picture keeps its own size whatever is requested, as a camera with one mode does.
  std::unique_ptr<CameraSource> Open(const std::string& name, int width, int height) override;

  // The code of `text` (UTF-8) on a picture of at least kCardWidth x kCardHeight, larger when the
  // code needs room; the error names the limit of the text's kind when no QR code can hold it.
  static QrCard CardFor(const std::string& text);

  // The code of `text` on a card filling most of a width x height picture; empty when the text
  // cannot be encoded (too long for a QR code) or the picture is too small for the code.
  static std::optional<PixelBuffer> Card(const std::string& text, int width = kCardWidth,
                                         int height = kCardHeight);

 private:
  std::string text_;
};

}  // namespace glendrow::platform
