#include "platform/services/camera/QrScanner.h"

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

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
  DeliverFinished();
  if (handler_ && camera_.hasFrame() && camera_.texture()->version() != decodedVersion_ &&
      updates_ - lastDecode_ >= settings_.decodeIntervalFrames && worker_.idle()) {
    StartDecode();
    if (!settings_.waitForDecode.value_or(Time::clockStepped())) return;
    worker_.WaitIdle();
    DeliverFinished();
  }
}

void QrScanner::Announce() {
  ready_ = true;
  // A listener may add listeners; those are not called for this event.
  const auto listeners = readyListeners_;
  for (const auto& listener : listeners) listener();
}

void QrScanner::StartDecode() {
  lastDecode_ = updates_;
  decodedVersion_ = camera_.texture()->version();
  // The pixels are shared and never written again: a new picture comes in a new buffer.
  worker_.Submit([this, scan = scan_, pixels = camera_.texture()->Pixels()] {
    Finished finished{scan, pixels ? Decode(*pixels) : std::nullopt};
    std::lock_guard lock(finishedMutex_);
    finished_ = std::move(finished);
    ++decodesEnded_;
  });
}

void QrScanner::DeliverFinished() {
  std::optional<Finished> finished;
  {
    std::lock_guard lock(finishedMutex_);
    finished.swap(finished_);
  }
  if (!finished || !finished->code || finished->scan != scan_ || !handler_) return;
  // A copy: the handler may stop this scan or start another one.
  ResultHandler handler = handler_;
  handler(finished->code->type, finished->code->text);
}

void QrScanner::Scan(ResultHandler handler) {
  handler_ = std::move(handler);
  ++scan_;
  decodedVersion_.reset();
}

void QrScanner::Stop() {
  handler_ = nullptr;
  ++scan_;
}

}  // namespace glendrow::platform
