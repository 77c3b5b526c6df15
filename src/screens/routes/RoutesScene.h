#pragma once
// Lays out the routes screen and wires it: a sliding panel with the back button, the language
// pair, the title and the scroll list; the row template; the "RoutesScreenLeft" slide-out whose
// end opens the objects screen.

#include "content/ContentStores.h"
#include "platform/engine/GameObject.h"

namespace glendrow::screens {

class RoutesScene {
 public:
  static constexpr const char* sceneName = "Routes";
  static constexpr float rowHeight = 200;
  static constexpr float transitionSeconds = 0.35f;

  static void Build(content::ContentStores& stores);
  // The row template: a tappable band with the route's label and a hidden completion outline.
  static platform::GameObject& BuildRow(platform::GameObject* parent);
};

}  // namespace glendrow::screens
