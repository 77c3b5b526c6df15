#pragma once
// Lays out the object screen and wires it: the back button and language pair, the object's name
// as title, the photo frame (pages a swipe moves through, a tap opens the zoomed view) with its arrows, the
// season row, the description in a scroll view, the audio guide player, the distance display that the reached
// display replaces, the bird icon of a visited object, the found and directions buttons, the full-screen
// zoomed view with its own arrows and close button, and the too-far pop-up. The scene's own settings: the
// reach radius, what enables the found button (FoundButtonEnabler) and the photos arriving later
// (PhotoArrivals).

#include <string>

namespace glendrow::screens {

class ObjectScene {
 public:
  static constexpr const char* sceneName = "Object";
  // Metres around the object within which it counts as reached.
  static constexpr double locationRadius = 50;
  static constexpr int seasonIconCount = 4;
  // The photo frame and the zoomed frame share one aspect, so that the fit chosen from the photo
  // frame suits the zoomed frame as well.
  static constexpr float photoFrameWidth = 800;
  static constexpr float photoFrameHeight = 600;
  static constexpr float zoomedFrameWidth = 1080;
  static constexpr float zoomedFrameHeight = 810;

  // `mapServiceAddress`: the web map service for directions, without a trailing "/".
  static void Build(const std::string& mapServiceAddress);
};

}  // namespace glendrow::screens
