#pragma once
// Lays out one habitat's mini game: the habitat picture in the 2D world with its hiding spots (all
// hidden) and, where the art has one, a foreground layer moved by a Parallax for depth; a camera
// panned by dragging the picture; over it the title and back button, the continue button and the
// fact card that pops in. Each habitat is a row of the table below.

#include <span>
#include <string>

#include "platform/engine/Geometry.h"
#include "screens/common/Caption.h"

namespace glendrow::screens {

struct Habitat {
  const char* sceneName;
  const char* art;  // the name of its files in the asset folder's "habitats"
  Caption title;
  platform::Color sky;  // behind the picture, and the picture itself when the art is missing
  // Share of the camera's horizontal movement the foreground takes over; negative: it passes
  // faster than the picture, as something nearer does.
  float foregroundParallax;
};

class MiniGameScene {
 public:
  // Scene settings of every habitat.
  static constexpr float picturePixelsPerUnit = 50;
  static constexpr float viewHalfHeight =
      19.2f;  // world units: the picture's pixels one to one on 1920 lines
  // Spots name the point where the feet rest; the bird's sprite is centred on its spot, so the
  // spot sits half a catalogue icon (512 pixels at 100 a unit) above that point.
  static constexpr float perchLift = 2.56f;
  static constexpr float flyInSpeed = 12;  // world units per second
  static constexpr int spotSortingOrder = 10;
  static constexpr int foregroundSortingOrder = 5;

  static std::span<const Habitat> Habitats();
  static void Build(const Habitat& habitat);
};

}  // namespace glendrow::screens
