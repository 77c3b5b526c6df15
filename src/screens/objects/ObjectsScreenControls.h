#pragma once
// The objects screen: the selected route's name as title and one row per object of the route,
// with the language button pair and the way back to the routes screen. It enters with
// "ObjectsRight" when the visitor comes from the routes list and with "ObjectsLeft" when the
// visitor comes back from an object (the object screen leaves the object selected, so the
// selection tells the two apart); choosing a row plays "ObjectsLeft(OpenObject)", whose end
// calls OpenObjectScreen.
//
// Each row shows the distance still to go to its object, refreshed from the location service at
// most once a second and only when the visitor has moved (DistanceRefresh). The "nearest first"
// toggle orders the rows by that distance instead of the route's order; the choice is remembered
// (ObjectsListOrder). Rows keep their names and `selectionIndex` (their route position) in either
// order: only their place in the list changes.

#include <cstdint>
#include <string>
#include <vector>

#include "content/RoutesData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "screens/objects/DistanceRefresh.h"
#include "state/ObjectsListOrder.h"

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
  // The check box of the "nearest first" toggle, ticked while the list shows that order.
  platform::Text* nearestFirstCheck = nullptr;
  // The object's reach the distances are measured to: the object screen's.
  double reachInMeters = 50;

  // In route order, whatever order the list shows.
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
  void Update() override;
  // Bound to the toggle: the other order, remembered, shown at once.
  void ToggleNearestFirst();

 private:
  void PlayEntry();
  void StartLocation() const;
  void ShowDistances(const platform::LocationInfo& reading);
  // Rows in the chosen order: nearest first by the distances last shown, else the route's.
  void ArrangeRows();
  void ShowToggle();

  bool wired_ = false;
  state::ObjectsListOrder listOrder_;
  DistanceRefresh refresh_;
  // Route positions nearest first, by the distances last shown; empty before the first reading.
  std::vector<std::int32_t> nearestOrder_;
};

}  // namespace glendrow::screens
