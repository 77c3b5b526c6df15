#pragma once
// A QR code scanner that drives a camera. It opens the first back-facing camera of the installed
// service (else the first one) and decodes the camera's pictures with zxing-cpp on a worker
// thread, since one decode takes longer than a frame. Everything it reports comes out of Update,
// which its owner calls once a frame from a component's Update: the ready event (once, when the
// camera has delivered its first picture) and the results of a running scan. One decode is in
// flight at a time, of the newest picture when it starts; a picture is decoded at most every
// decodeIntervalFrames updates, and a picture already decoded for the running scan is not decoded
// again. A result comes at the first Update after its decode ends, and only to the scan it was
// started for. A scan runs until Stop; a handler may stop it or start a new one. Destroying the
// scanner waits for the decode in flight and releases the camera.

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/camera/CameraFeed.h"
#include "platform/services/images/LatestJobWorker.h"

namespace glendrow::platform {

struct QrScannerSettings {
  int decodeIntervalFrames = 5;
  int requestedWidth = 640;
  int requestedHeight = 480;
  // The Update that starts a decode waits for it and reports its result, so that each result comes
  // at the same frame in every run. Unset: only while the engine's clock is stepped by hand.
  std::optional<bool> waitForDecode;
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
  void Stop();
  bool scanning() const { return handler_ != nullptr; }
  // Blocks until the decode in flight, if any, has ended; its result comes at the next Update.
  void WaitForDecode() { worker_.WaitIdle(); }
  // Decodes ended since the scanner was made, for benches.
  long decodesEnded() const { return decodesEnded_; }

  // The first QR code in a picture; empty for a picture without one and for malformed pixels.
  static std::optional<QrCode> Decode(const PixelBuffer& picture);
  // Whether Decode can read codes yet: a browser loads its decoder on first use (this call starts
  // that); elsewhere it is always there.
  static bool DecoderReady();

 private:
  static std::string BackCameraName();
  void Announce();
  void StartDecode();
  void DeliverFinished();

  QrScannerSettings settings_;
  CameraFeed camera_;
  std::vector<std::function<void()>> readyListeners_;
  bool ready_ = false;
  ResultHandler handler_;
  long updates_ = 0;
  long lastDecode_ = 0;
  std::optional<std::uint64_t> decodedVersion_;  // of the picture decoded for the running scan
  std::uint64_t scan_ = 0;                       // counts Scan and Stop calls

  struct Finished {
    std::uint64_t scan;
    std::optional<QrCode> code;
  };
  std::atomic<long> decodesEnded_ = 0;
  std::mutex finishedMutex_;
  std::optional<Finished> finished_;  // written by the worker, taken by Update
  LatestJobWorker worker_;            // last: it stops before what its jobs write to goes
};

}  // namespace glendrow::platform
