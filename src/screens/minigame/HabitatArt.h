#pragma once
// A habitat picture of the asset folder as the mini game reads it: "habitats/<name>_spots.json"
// names the picture, its size in pixels, the foreground layer when there is one and the hiding
// spots (where a bird's feet rest, in picture pixels from the top left, y down).

#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace glendrow::screens {

struct HabitatArt {
  std::string picture;                    // full path
  std::optional<std::string> foreground;  // full path
  platform::Vector2 size;                 // pixels
  std::vector<platform::Vector2> spots;   // pixels, y down

  // Reads the spots file of `name` in the asset folder; nothing (with an error line naming the
  // file) when it is missing, unreadable or names no picture.
  static std::optional<HabitatArt> Load(const std::string& name);
  // Every habitat's art is in place (the asset folder may bring it after the first screens).
  static bool Arrived();
};

}  // namespace glendrow::screens
