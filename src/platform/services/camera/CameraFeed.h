#pragma once
// A camera's live picture as a texture. Made for a device name (empty: the first listed camera)
// and a requested size; Play opens that camera on the installed CameraService and Stop releases
// it. While playing, Refresh takes the camera's newest picture into texture(), at most once a
// frame: the app runs it for every playing feed from an engine hook in the input phase (before
// Update, see AddFrameHook), and the QR scanner runs it again from its own update, which is then
// free. A still picture counts as a new frame when it first shows and when it is replaced.
//
// When the installed service changes while a feed plays (the automation driver puts a scripted
// camera in front), the feed opens the same camera name on the new service at its next refresh.
// A feed whose camera cannot be opened keeps trying at each service change and shows nothing.

#include <memory>
#include <string>

#include "platform/engine/Texture.h"
#include "platform/services/camera/CameraService.h"

namespace glendrow::platform {

class Engine;

class CameraFeed {
 public:
  explicit CameraFeed(std::string deviceName = {}, int requestedWidth = 0, int requestedHeight = 0);
  ~CameraFeed();
  CameraFeed(const CameraFeed&) = delete;
  CameraFeed& operator=(const CameraFeed&) = delete;

  const std::string& deviceName() const { return deviceName_; }
  // Takes effect at the next Play.
  void SetDeviceName(std::string name) { deviceName_ = std::move(name); }

  void Play();
  void Stop();
  // Play was called and the camera is open.
  bool isPlaying() const { return source_ != nullptr; }
  // A picture has come since the last Play.
  bool hasFrame() const { return hasFrame_; }
  bool didUpdateThisFrame() const;
  int videoRotationAngle() const { return source_ ? source_->rotationAngle() : 0; }
  bool videoVerticallyMirrored() const { return source_ && source_->verticallyMirrored(); }
  // The same texture for the feed's whole life; its version rises with every new picture.
  const std::shared_ptr<MemoryTexture>& texture() const { return texture_; }

  void Refresh();
  // Refreshes every feed that plays.
  static void RefreshPlaying();
  static void AddFrameHook(Engine& engine);

 private:
  void OpenSource();

  std::string deviceName_;
  int requestedWidth_;
  int requestedHeight_;
  bool wanted_ = false;  // between Play and Stop
  std::unique_ptr<CameraSource> source_;
  CameraService* openedOn_ = nullptr;
  std::shared_ptr<MemoryTexture> texture_;
  bool hasFrame_ = false;
  long refreshedFrame_ = -1;
  long updatedFrame_ = -1;
};

}  // namespace glendrow::platform
