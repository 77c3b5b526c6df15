#pragma once
// A camera picture covering its view without distortion: the picture keeps its proportions and
// the part that does not fit is cropped (uvRect), never squeezed. The camera delivers its picture
// turned by a number of degrees and possibly mirrored vertically; the image is turned back by
// the negative angle and mirrored by a negative vertical scale, both in its own axes. A quarter
// turn swaps the image's sides, so its rect is the view with width and height exchanged: once
// turned it lies exactly on the view, and draws nothing outside it.
//
// The QR preview, the camera screen's background and anything else showing a live picture use
// this, so a square in front of the camera is a square on screen and in a saved photo.

#include "platform/engine/Geometry.h"

namespace glendrow::platform {
class RawImage;
}

namespace glendrow::screens {

struct CoverPlacement {
  platform::Vector2 size;             // the image's own rect, before its turn
  float rotation = 0;                 // local rotation in degrees (counter-clockwise)
  float verticalScale = 1;            // -1 mirrors the picture vertically
  platform::Rect uvRect{0, 0, 1, 1};  // the part of the picture shown
  float shownAspect = 1;              // width / height of the picture as the visitor sees it, uncropped
};

class CameraCover {
 public:
  // `view`: the area to cover; `picture`: the camera's picture in pixels as delivered;
  // `rotationAngle`: degrees clockwise by which it is delivered turned.
  static CoverPlacement Place(platform::Vector2 view, platform::Vector2 picture, int rotationAngle,
                              bool verticallyMirrored);
  // Places `image` over its parent's rect: centred, sized, turned, mirrored and cropped. An
  // image without a picture (or one of no size yet) covers the view uncropped.
  static CoverPlacement Apply(platform::RawImage& image, int rotationAngle, bool verticallyMirrored);
};

}  // namespace glendrow::screens
