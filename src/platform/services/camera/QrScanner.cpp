#include "platform/services/camera/QrScanner.h"

namespace glendrow::platform {

QrScanner::QrScanner(QrScannerSettings settings)
    : settings_(settings),
      camera_(BackCameraName(), settings.requestedWidth, settings.requestedHeight),
      lastDecode_(-settings.decodeIntervalFrames) {}

std::string QrScanner::BackCameraName() {
  const std::vector<CameraDevice> devices = CameraService::Devices();
  for (const CameraDevice& device : devices)
    if (!device.isFrontFacing) return device.name;
  return devices.empty() ? std::string() : devices.front().name;
}

void QrScanner::Update() {
  ++updates_;
  camera_.Refresh();
  if (!ready_ && camera_.hasFrame()) Announce();
  if (handler_ && camera_.hasFrame() && camera_.texture()->version() != decodedVersion_ &&
      updates_ - lastDecode_ >= settings_.decodeIntervalFrames)
    DecodeLatest();
}

void QrScanner::Announce() {
  ready_ = true;
  // A listener may add listeners; those are not called for this event.
  const auto listeners = readyListeners_;
  for (const auto& listener : listeners) listener();
}

void QrScanner::DecodeLatest() {
  lastDecode_ = updates_;
  decodedVersion_ = camera_.texture()->version();
  auto pixels = camera_.texture()->Pixels();
  std::optional<QrCode> code = pixels ? Decode(*pixels) : std::nullopt;
  if (!code) return;
  // A copy: the handler may stop this scan or start another one.
  ResultHandler handler = handler_;
  handler(code->type, code->text);
}

void QrScanner::Scan(ResultHandler handler) {
  handler_ = std::move(handler);
  decodedVersion_.reset();
}

}  // namespace glendrow::platform
