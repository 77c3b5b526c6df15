#pragma once
// Lays out the bird screen on the screen frame and wires it: the bird's name as the title, its
// picture fitted into the upper part, the description in a scroll view below, and the camera
// button at the foot. The back button (and the back key) goes to the collection.

#include "content/ContentStores.h"
#include "screens/common/SceneNames.h"

namespace glendrow::screens {

class BirdScene {
 public:
  static constexpr const char* sceneName = scene::kBird;

  static void Build(content::ContentStores& stores);
};

}  // namespace glendrow::screens
