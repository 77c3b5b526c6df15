#pragma once
// One opened camera. A CameraFeed polls it once a frame on the main thread, so taking a picture
// must never block: a camera with nothing new simply says so.

#include "platform/engine/Texture.h"

namespace glendrow::platform {

class CameraSource {
 public:
  virtual ~CameraSource() = default;

  // Writes a picture newer than the last one taken into `frame`; false when there is none.
  virtual bool TakeFrame(PixelBuffer& frame) = 0;
  // Degrees clockwise by which the camera delivers its picture turned.
  virtual int rotationAngle() const { return 0; }
  virtual bool verticallyMirrored() const { return false; }
};

}  // namespace glendrow::platform
