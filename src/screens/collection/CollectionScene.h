#pragma once
// Lays out the collection screen on the screen frame and wires it: the fixed title, a grid of bird
// tiles in four columns (all of a usual store of a dozen or so birds at once, a long store
// scrolls), and the tile template whose tap opens the bird's screen. The back button (and the back
// key) goes to the start screen.

#include "content/ContentStores.h"
#include "platform/engine/GameObject.h"
#include "screens/common/SceneNames.h"

namespace glendrow::screens {

class CollectionScene {
 public:
  static constexpr const char* sceneName = scene::kCollection;
  static constexpr int kColumns = 4;
  static constexpr float kTileSize = 210;

  static void Build(content::ContentStores& stores);
  // The tile template: the kit's bird tile with a BirdListItem, its tap bound to OpenBirdViewScene.
  static platform::GameObject& BuildTile(platform::GameObject* parent);
};

}  // namespace glendrow::screens
