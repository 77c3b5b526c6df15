#include "screens/objects/ObjectsScreenControls.h"

#include "platform/engine/Animator.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/RowSpawner.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "screens/common/ScrollList.h"
#include "screens/objects/ObjectsListItem.h"
#include "state/RouteAndObjectManager.h"
#include "widgets/LanguageButtons.h"

namespace glendrow::screens {
namespace {

using platform::Localisation;
using state::RouteAndObjectManager;

}  // namespace

void ObjectsScreenControls::Start() {
  wired_ = Wired();
  if (!wired_) return;
  auto* manager = RouteAndObjectManager::Instance();
  selectedRoute = manager ? manager->selectedRoute : -1;
  spawnObjects();
  ToggleLanguageButtons();
  PlayEntry();
  ApplyLanguage(Localisation::Current());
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
      .Complete();
}

void ObjectsScreenControls::PlayEntry() {
  auto* manager = RouteAndObjectManager::Instance();
  const bool fromRoutes = !manager || manager->selectedObject == -1;
  ObjectsScreenAnimator->Play(fromRoutes ? fromRoutesState : fromObjectState);
  if (!fromRoutes) manager->selectedObject = -1;
}

void ObjectsScreenControls::spawnObjects() {
  // A position outside the store (no route chosen) gives an empty list.
  const auto routes = routesData->routes;
  if (selectedRoute >= 0 && selectedRoute < std::int32_t(routes->size())) {
    const auto route = (*routes)[selectedRoute];
    RowSpawner<ObjectsListItem>(rowTemplate, objectsItemParent, spawnedObjects)
        .Fill(route->routeObjects.size(), [&](ObjectsListItem& row, int i) {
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
  if (language.empty()) return;
  // The rows follow the button pressed; the title followed the localisation layer.
  for (ObjectsListItem* row : spawnedObjects) row->ApplyLanguage(language);
}

void ObjectsScreenControls::OpenRoutesScreen() {
  if (auto* manager = RouteAndObjectManager::Instance()) manager->selectedObject = -1;
  scene::Open(scene::kRoutes);
}

void ObjectsScreenControls::OpenObjectScreen() {
  scene::Open(scene::kObject);
}

}  // namespace glendrow::screens
