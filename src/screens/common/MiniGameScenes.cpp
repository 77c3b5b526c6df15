/*
 * Maps a habitat id to a scene name; zero and negative ids also reach the default, so the result
 * is never null.
 */
#include "screens/common/MiniGameScenes.h"

#include "screens/common/SceneNames.h"

namespace glendrow::screens::scene {

const char* MiniGameOf(std::int32_t enviroment_id) {
  switch (enviroment_id) {
    case 1:
      return kMiniGameForest;
    case 2:
      return kMiniGameDunes;
    case 3:
      return kMiniGameSwamp;
    default:
      return kMiniGameMeadow;
  }
}

}  // namespace glendrow::screens::scene
