#pragma once
// Lays out the route map on the screen frame and wires it: the route's name as title, the route's
// facts under it, the map (its face takes the gestures; under it the legs, the pins and the
// visitor, clipped to the map; the scale bar and the note for an unknown position on top), and
// the "where am I" button. The map slides in; choosing a pin slides it out to the object screen.
// Back (the button and the back key) goes to the objects list.

#include "platform/engine/GameObject.h"
#include "screens/common/SceneNames.h"

namespace glendrow::screens {

class RouteMapScene {
 public:
  static constexpr const char* sceneName = scene::kRouteMap;

  static void Build();
  // A pin: a numbered disc; the visited look (the bird in a ring, the number on a badge) hidden.
  static platform::GameObject& BuildPin(platform::GameObject* parent);
  static platform::GameObject& BuildLeg(platform::GameObject* parent);
};

}  // namespace glendrow::screens
