#pragma once
// Lays out scene "Start": first the four long-lived services (in the order their start steps
// must run, before the screen's own), then the screen: language art, title, the language
// buttons, the routes button and the two pop-ups, hidden at load, wired to StartScreenControls.

#include "screens/common/SceneNames.h"

namespace glendrow::content {
struct ContentStores;
}

namespace glendrow::screens {

class StartScene {
 public:
  static constexpr const char* sceneName = scene::kStart;

  static void Build(content::ContentStores& stores);
};

}  // namespace glendrow::screens
