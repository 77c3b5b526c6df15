#include "screens/objects/ObjectsScreenControls.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/Localisation.h"
#include "screens/objects/ObjectsListItem.h"
#include "state/RouteAndObjectManager.h"
#include "widgets/LanguageButtons.h"
#include "widgets/ScrollFit.h"

namespace glendrow::screens {
namespace {

using platform::Localisation;
using state::RouteAndObjectManager;

}  // namespace

void ObjectsScreenControls::Start() {
  auto* manager = RouteAndObjectManager::Instance();
  selectedRoute = manager ? manager->selectedRoute : -1;
  spawnObjects();
  ToggleLanguageButtons();
  PlayEntry();
  ApplyLanguage(Localisation::Current());
}

void ObjectsScreenControls::PlayEntry() {
  auto* manager = RouteAndObjectManager::Instance();
  const bool fromRoutes = !manager || manager->selectedObject == -1;
  if (ObjectsScreenAnimator) ObjectsScreenAnimator->Play(fromRoutes ? fromRoutesState : fromObjectState);
  if (!fromRoutes) manager->selectedObject = -1;
}

void ObjectsScreenControls::spawnObjects() {
  // A position outside the store (no route chosen) gives an empty list.
  const auto routes = routesData ? routesData->routes : nullptr;
  if (routes && selectedRoute >= 0 && selectedRoute < std::int32_t(routes->size())) {
    const auto route = (*routes)[selectedRoute];
    for (std::size_t i = 0; i < route->routeObjects.size(); ++i) {
      if (i >= spawnedObjects.size()) spawnObjectsListItem();
      if (i >= spawnedObjects.size()) break;
      const auto& object = *route->routeObjects[i];
      spawnedObjects[i]->setData(object.name_lt, object.name_en, int(i), object.id, object.bird_id, this);
    }
  }
  ResetScroll();
}

void ObjectsScreenControls::spawnObjectsListItem() {
  if (!rowTemplate || !objectsItemParent) return;
  platform::GameObject& row = platform::Instantiate(rowTemplate, objectsItemParent);
  // Rows are told apart by position in scene paths: "ObjectRow0", "ObjectRow1", ...
  row.SetName(row.name() + std::to_string(spawnedObjects.size()));
  if (auto* item = row.GetComponent<ObjectsListItem>()) spawnedObjects.push_back(item);
}

void ObjectsScreenControls::ResetScroll() {
  auto* content = objectsItemParent ? objectsItemParent->rectTransform() : nullptr;
  if (content && objectsScroll) widgets::ScrollFit::ResetScroll(*this, *objectsScroll, *content);
}

void ObjectsScreenControls::ApplyLanguage(const std::string& language) {
  auto* manager = RouteAndObjectManager::Instance();
  const auto route = manager ? manager->GetSelectedRoute() : nullptr;
  if (!route) return;
  if (title) title->text = Localisation::Choose(language, route->name_lt, route->name_en);
  ResetScroll();
}

void ObjectsScreenControls::ToggleLanguageButtons() {
  widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(Localisation::Current());
}

void ObjectsScreenControls::SwitchLanguage() {
  ApplyLanguage(Localisation::Current());
  if (!lithuanianButton || !englishButton) return;
  // The rows follow the button pressed: the shown one names the language to switch to.
  const bool toLithuanian = lithuanianButton->activeSelf();
  if (!toLithuanian && !englishButton->activeSelf()) return;
  widgets::LanguageButtons{lithuanianButton, englishButton}.SwapLanguageButtons();
  const std::string language(toLithuanian ? Localisation::kLithuanian : Localisation::kEnglish);
  for (ObjectsListItem* row : spawnedObjects) row->ApplyLanguage(language);
}

void ObjectsScreenControls::OpenRoutesScreen() {
  if (auto* manager = RouteAndObjectManager::Instance()) manager->selectedObject = -1;
  platform::Engine::Get().scenes().LoadScene("Routes");
}

void ObjectsScreenControls::OpenObjectScreen() {
  platform::Engine::Get().scenes().LoadScene("Object");
}

}  // namespace glendrow::screens
