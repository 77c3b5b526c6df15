#pragma once
// The routes screen: one row per route of the routes store with the visitor's progress on it,
// the language button pair, and the way back to the start screen. Choosing a row selects the
// route and plays "RoutesScreenLeft"; the event at the end of that state calls
// OpenObjectsScreen, the screen's only way to "Objects".

#include <string>
#include <vector>

#include "content/RoutesData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace glendrow::platform {
class Animator;
class ScrollRect;
}  // namespace glendrow::platform

namespace glendrow::screens {

class RoutesListItem;

class RoutesScreenControls : public platform::Component {
 public:
  static constexpr const char* leavingState = "RoutesScreenLeft";

  // Scene settings.
  content::RoutesData* routesData = nullptr;
  platform::Prefab rowTemplate;
  platform::GameObject* routesItemParent = nullptr;
  platform::ScrollRect* routesScroll = nullptr;
  platform::GameObject* lithuanianButton = nullptr;
  platform::GameObject* englishButton = nullptr;
  platform::Animator* routeScreenAnimator = nullptr;

  std::vector<RoutesListItem*> spawnedRoutes;

  void Start() override;
  // Whether the builder set every scene setting above (logged once when not).
  bool Wired() const;

  void spawnCategories();
  void spawnRoutesListItem();
  void ResetScroll();
  void ToggleLanguageButtons();
  void SwitchLanguage();
  void OpenStartScreen();
  void OpenObjectsScreen();
};

}  // namespace glendrow::screens
