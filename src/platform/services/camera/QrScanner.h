#pragma once
// A QR code scanner that drives a camera. It opens the first back-facing camera of the installed
// service (else the first one) and decodes the camera's pictures with zxing-cpp on the main
// thread. Everything it reports comes out of Update, which its owner calls once a frame from a
// component's Update: the ready event (once, when the camera has delivered its first picture)
// and the results of a running scan. To keep frames cheap a picture is decoded at most every
// decodeIntervalFrames updates, and a picture already decoded for the running scan is not decoded
// again. A scan runs until Stop; a handler may stop it or start a new one. Destroying the scanner
// releases the camera.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/camera/CameraFeed.h"

namespace glendrow::platform {

struct QrScannerSettings {
  int decodeIntervalFrames = 5;
  int requestedWidth = 640;
  int requestedHeight = 480;
};

struct QrCode {
  std::string type;  // the code's format, "QRCode"
  std::string text;  // UTF-8
};

class QrScanner {
 public:
  using ResultHandler = std::function<void(const std::string& codeType, const std::string& value)>;

  explicit QrScanner(QrScannerSettings settings = {});
  QrScanner(const QrScanner&) = delete;
  QrScanner& operator=(const QrScanner&) = delete;

  CameraFeed& camera() { return camera_; }
  // The rotation that shows the camera's picture upright: the negative of its reported angle.
  float previewRotation() const { return -static_cast<float>(camera_.videoRotationAngle()); }

  void AddReadyListener(std::function<void()> listener) { readyListeners_.push_back(std::move(listener)); }
  void Update();
  void Scan(ResultHandler handler);
  void Stop() { handler_ = nullptr; }
  bool scanning() const { return handler_ != nullptr; }

  // The first QR code in a picture; empty for a picture without one and for malformed pixels.
  static std::optional<QrCode> Decode(const PixelBuffer& picture);

 private:
  static std::string BackCameraName();
  void Announce();
  void DecodeLatest();

  QrScannerSettings settings_;
  CameraFeed camera_;
  std::vector<std::function<void()>> readyListeners_;
  bool ready_ = false;
  ResultHandler handler_;
  long updates_ = 0;
  long lastDecode_ = 0;
  std::optional<std::uint64_t> decodedVersion_;  // of the picture decoded for the running scan
};

}  // namespace glendrow::platform
