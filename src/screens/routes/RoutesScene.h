#pragma once
// Lays out the routes screen on the screen frame and wires it: the fixed title, the scroll list
// of route rows, the row template, and the "RoutesScreenLeft" slide-out whose end opens the
// objects screen. The back button (and the back key) goes to the start screen.

#include "content/ContentStores.h"
#include "platform/engine/GameObject.h"
#include "screens/common/SceneNames.h"

namespace glendrow::screens {

class RoutesScene {
 public:
  static constexpr const char* sceneName = scene::kRoutes;

  static void Build(content::ContentStores& stores);
  // The row template: a tappable band with the route's label, its facts line under it and a
  // hidden completion outline.
  static platform::GameObject& BuildRow(platform::GameObject* parent);
};

}  // namespace glendrow::screens
