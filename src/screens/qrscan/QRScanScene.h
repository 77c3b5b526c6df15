#pragma once
// Lays out the QR check-in screen and wires it: the camera preview filling the screen behind the
// frame, a viewfinder square that shows where to hold the code, the header line over a dark band,
// back (button and back key), the manual scan and stop controls, and the "BlackFade" cover whose
// end opens the habitat's mini game.

#include "platform/engine/Geometry.h"
#include "screens/common/SceneNames.h"

namespace glendrow::screens {

class QRScanScene {
 public:
  static constexpr const char* sceneName = scene::kQrScan;
  static constexpr float kViewfinderSize = 720;

  static void Build();
};

}  // namespace glendrow::screens
