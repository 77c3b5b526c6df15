#pragma once
// Lays out the objects screen and wires it: a sliding panel with the back button, the language
// pair, the route title and the scroll list; the row template with its bird icon slot; the
// entry slides "ObjectsRight" (from the routes list) and "ObjectsLeft" (back from an object)
// and the slide-out "ObjectsLeft(OpenObject)" whose end opens the object screen.

#include "content/ContentStores.h"
#include "platform/engine/GameObject.h"

namespace glendrow::screens {

class ObjectsScene {
 public:
  static constexpr const char* sceneName = "Objects";
  static constexpr float rowHeight = 200;
  static constexpr float iconSlotSize = 160;
  static constexpr float transitionSeconds = 0.35f;

  static void Build(content::ContentStores& stores);
  // The row template: a tappable band with the bird icon, the object's name and a hidden outline.
  static platform::GameObject& BuildRow(platform::GameObject* parent);
};

}  // namespace glendrow::screens
