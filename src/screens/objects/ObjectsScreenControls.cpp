/*
 * Runs the objects list from the shared route and object selection. Start checks the wiring, reads
 * the selected route, makes the rows, plays the entry slide and starts the location service if it
 * is stopped. From then on Update polls for readings; one that passes is turned into distances,
 * written into the rows and kept as an order of route positions. Sorting moves only the rows'
 * places among their siblings: spawnedObjects stays in route order, so a route position can index
 * it directly.
 */
#include "screens/objects/ObjectsScreenControls.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/RowSpawner.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "screens/common/ScrollList.h"
#include "screens/objects/ObjectsListItem.h"
#include "state/NearestFirst.h"
#include "state/RouteAndObjectManager.h"
#include "widgets/LanguageButtons.h"

namespace glendrow::screens {
namespace {

using platform::Localisation;
using state::RouteAndObjectManager;

constexpr const char* kChecked = "\u2611";
constexpr const char* kUnchecked = "\u2610";

}  // namespace

void ObjectsScreenControls::Start() {
  wired_ = Wired();
  if (!wired_) return;
  auto* manager = RouteAndObjectManager::Instance();
  // Must be set before spawnObjects, which reads it. Without a manager it becomes -1, which gives
  // an empty list.
  selectedRoute = manager ? manager->selectedRoute : -1;
  spawnObjects();
  ToggleLanguageButtons();
  PlayEntry();
  ApplyLanguage(Localisation::Current());
  ShowToggle();
  StartLocation();
}

bool ObjectsScreenControls::Wired() const {
  return SceneWiring(*this, "ObjectsScreenControls")
      .Need("routesData", routesData)
      .Need("rowTemplate", bool(rowTemplate))
      .Need("objectsItemParent", objectsItemParent)
      .Need("objectsScroll", objectsScroll)
      .Need("lithuanianButton", lithuanianButton)
      .Need("englishButton", englishButton)
      .Need("title", title)
      .Need("ObjectsScreenAnimator", ObjectsScreenAnimator)
      .Need("nearestFirstCheck", nearestFirstCheck)
      .Complete();
}

// The list measures from the visitor wherever the service has not been started yet (alerts off).
void ObjectsScreenControls::StartLocation() const {
  platform::Location* location = platform::Location::Instance();
  // Only a stopped service is started; one that is already running or starting keeps the settings
  // it was started with.
  if (location && location->status() == platform::LocationServiceStatus::Stopped) location->Start(1, 0.5f);
}

void ObjectsScreenControls::Update() {
  if (!wired_) return;
  if (const auto reading = refresh_.Poll(platform::Time::time())) ShowDistances(*reading);
}

void ObjectsScreenControls::ShowDistances(const platform::LocationInfo& reading) {
  auto* manager = RouteAndObjectManager::Instance();
  const auto route = manager ? manager->GetSelectedRoute() : nullptr;
  if (!route) return;
  // The order is rebuilt from scratch with each reading, together with the distances shown, so the
  // two agree when ArrangeRows uses them.
  nearestOrder_.clear();
  for (const state::ObjectDistance& entry :
       state::NearestFirst(*route, reading.latitude, reading.longitude, reachInMeters)) {
    // routePosition indexes spawnedObjects, so a position without a row is passed over rather than
    // read past the end.
    if (entry.routePosition >= std::int32_t(spawnedObjects.size())) continue;
    spawnedObjects[entry.routePosition]->ShowDistance(entry.remainingInMeters);
    nearestOrder_.push_back(entry.routePosition);
  }
  ArrangeRows();
}

void ObjectsScreenControls::ArrangeRows() {
  // Before the first reading there is no order to apply, so the rows stay in route order even
  // while the toggle is ticked.
  const bool nearest = listOrder_.nearestFirst() && !nearestOrder_.empty();
  for (std::size_t place = 0; place < spawnedObjects.size(); ++place) {
    // With nearestOrder_ {2, 0, 1}, place 0 takes the row of route position 2, place 1 that of 0
    // and place 2 that of 1. In route order, place and position are the same.
    const std::size_t position = nearest && place < nearestOrder_.size() ? nearestOrder_[place] : place;
    spawnedObjects[position]->gameObject().transform().SetSiblingIndex(int(place));
  }
}

void ObjectsScreenControls::ToggleNearestFirst() {
  if (!wired_) return;
  listOrder_.Toggle();
  ShowToggle();
  // Uses the order from the last reading. Waiting for the next one would not do, since a visitor
  // standing still gets none.
  ArrangeRows();
}

void ObjectsScreenControls::ShowToggle() {
  nearestFirstCheck->text = listOrder_.nearestFirst() ? kChecked : kUnchecked;
}

void ObjectsScreenControls::PlayEntry() {
  auto* manager = RouteAndObjectManager::Instance();
  // -1 means no object was left selected, so the visitor came from the routes list. A missing
  // manager counts as the same, which is why manager can be used without a check when fromRoutes
  // is false.
  const bool fromRoutes = !manager || manager->selectedObject == -1;
  ObjectsScreenAnimator->Play(fromRoutes ? fromRoutesState : fromObjectState);
  // Cleared only after the slide has been chosen from it; otherwise a later entry would again look
  // like a return from an object.
  if (!fromRoutes) manager->selectedObject = -1;
}

void ObjectsScreenControls::spawnObjects() {
  // A position outside the store (no route chosen) gives an empty list.
  const auto routes = routesData->routes;
  if (selectedRoute >= 0 && selectedRoute < std::int32_t(routes->size())) {
    const auto route = (*routes)[selectedRoute];
    RowSpawner<ObjectsListItem>(rowTemplate, objectsItemParent, spawnedObjects)
        .Fill(route->routeObjects.size(), [&](ObjectsListItem& row, int i) {
          // The index i is handed to the row as its route position, which OpenObjectScreen later
          // stores as the selection.
          const auto& object = *route->routeObjects[i];
          row.setData(object.name_lt, object.name_en, i, object.id, object.bird_id, this);
        });
  }
  ResetScroll();
}

void ObjectsScreenControls::spawnObjectsListItem() {
  RowSpawner<ObjectsListItem>(rowTemplate, objectsItemParent, spawnedObjects).SpawnRow();
}

void ObjectsScreenControls::ResetScroll() {
  ScrollList::ResetScroll(*this, objectsScroll, objectsItemParent);
}

void ObjectsScreenControls::ApplyLanguage(const std::string& language) {
  auto* manager = RouteAndObjectManager::Instance();
  const auto route = manager ? manager->GetSelectedRoute() : nullptr;
  // Without a selected route the title keeps its text and the scroll position is left alone.
  if (!route) return;
  title->text = Localisation::Choose(language, route->name_lt, route->name_en);
  ResetScroll();
}

void ObjectsScreenControls::ToggleLanguageButtons() {
  widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(Localisation::Current());
}

void ObjectsScreenControls::SwitchLanguage() {
  if (!wired_) return;
  ApplyLanguage(Localisation::Current());
  const std::string language(widgets::LanguageButtons{lithuanianButton, englishButton}.SwapLanguageButtons());
  // With no language returned the rows keep their texts; the title has already been rewritten by
  // then.
  if (language.empty()) return;
  // The rows follow the button pressed; the title followed the localisation layer.
  for (ObjectsListItem* row : spawnedObjects) row->ApplyLanguage(language);
}

void ObjectsScreenControls::OpenRoutesScreen() {
  // Clears the selection so that the next entry from the routes list plays the slide for that
  // direction.
  if (auto* manager = RouteAndObjectManager::Instance()) manager->selectedObject = -1;
  scene::Open(scene::kRoutes);
}

void ObjectsScreenControls::OpenObjectScreen() {
  scene::Open(scene::kObject);
}

}  // namespace glendrow::screens
