#pragma once
// Lays out the objects screen on the screen frame and wires it: the route's name as title, the
// scroll list of object rows, the row template with its bird icon slot, the entry slides
// "ObjectsRight" (from the routes list) and "ObjectsLeft" (back from an object) and the
// slide-out "ObjectsLeft(OpenObject)" whose end opens the object screen. The "Map" button under
// the list opens the route map. The back button (and the back key) goes to the routes screen.

#include "content/ContentStores.h"
#include "platform/engine/GameObject.h"
#include "screens/common/SceneNames.h"

namespace glendrow::screens {

class ObjectsScene {
 public:
  static constexpr const char* sceneName = scene::kObjects;

  static void Build(content::ContentStores& stores);
  // The row template: a tappable band with the bird icon, the object's name and a hidden outline.
  static platform::GameObject& BuildRow(platform::GameObject* parent);
};

}  // namespace glendrow::screens
