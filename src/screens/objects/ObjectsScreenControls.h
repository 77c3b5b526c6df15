#pragma once
// The objects screen: the selected route's name as title and one row per object of the route,
// with the language button pair and the way back to the routes screen. It enters with
// "ObjectsRight" when the visitor comes from the routes list and with "ObjectsLeft" when the
// visitor comes back from an object (the object screen leaves the object selected, so the
// selection tells the two apart); choosing a row plays "ObjectsLeft(OpenObject)", whose end
// calls OpenObjectScreen.

#include <cstdint>
#include <string>
#include <vector>

#include "content/RoutesData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace glendrow::platform {
class Animator;
class ScrollRect;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class ObjectsListItem;

class ObjectsScreenControls : public platform::Component {
 public:
  static constexpr const char* fromRoutesState = "ObjectsRight";
  static constexpr const char* fromObjectState = "ObjectsLeft";
  static constexpr const char* leavingState = "ObjectsLeft(OpenObject)";

  // Scene settings.
  content::RoutesData* routesData = nullptr;
  platform::Prefab rowTemplate;
  platform::GameObject* objectsItemParent = nullptr;
  platform::ScrollRect* objectsScroll = nullptr;
  platform::GameObject* lithuanianButton = nullptr;
  platform::GameObject* englishButton = nullptr;
  platform::Text* title = nullptr;
  platform::Animator* ObjectsScreenAnimator = nullptr;

  std::vector<ObjectsListItem*> spawnedObjects;
  std::int32_t selectedRoute = -1;

  void Start() override;
  // Whether the builder set every scene setting above (logged once when not).
  bool Wired() const;

  void spawnObjects();
  void spawnObjectsListItem();
  void ResetScroll();
  void ApplyLanguage(const std::string& language);
  void ToggleLanguageButtons();
  void SwitchLanguage();
  void OpenRoutesScreen();
  void OpenObjectScreen();

 private:
  void PlayEntry();

  bool wired_ = false;
};

}  // namespace glendrow::screens
