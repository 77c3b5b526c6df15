#include "screens/objects/ObjectsScreenControls.h"

#include "platform/engine/Animator.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Yield.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/Localisation.h"
#include "screens/objects/ObjectsListItem.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {
namespace {

using platform::Localisation;
using state::RouteAndObjectManager;

std::string CurrentLanguage() {
  const Localisation* localisation = Localisation::Instance();
  return localisation ? localisation->currentLanguage() : std::string(Localisation::kLithuanian);
}

}  // namespace

void ObjectsScreenControls::Start() {
  auto* manager = RouteAndObjectManager::Instance();
  selectedRoute = manager ? manager->selectedRoute : -1;
  spawnObjects();
  ToggleLanguageButtons();
  PlayEntry();
  ApplyLanguage(CurrentLanguage());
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
  if (auto* item = row.GetComponent<ObjectsListItem>()) spawnedObjects.push_back(item);
}

void ObjectsScreenControls::ResetScroll() {
  if (!objectsItemParent) return;
  objectsItemParent->transform().SetLocalPosition({0, 0, 0});
  StartCoroutine(DisableScroll());
}

platform::Task ObjectsScreenControls::DisableScroll() {
  co_await platform::WaitForEndOfFrame();
  auto* content = objectsItemParent ? objectsItemParent->rectTransform() : nullptr;
  auto* viewport = content ? dynamic_cast<platform::RectTransform*>(content->parent()) : nullptr;
  if (!objectsScroll || !viewport) co_return;
  objectsScroll->SetEnabled(content->sizeDelta().y >= viewport->rect().height);
}

void ObjectsScreenControls::ApplyLanguage(const std::string& language) {
  auto* manager = RouteAndObjectManager::Instance();
  const auto route = manager ? manager->GetSelectedRoute() : nullptr;
  if (!route) return;
  if (title) title->text = Localisation::Choose(language, route->name_lt, route->name_en);
  ResetScroll();
}

void ObjectsScreenControls::ToggleLanguageButtons() {
  if (!lithuanianButton || !englishButton) return;
  const std::string language = CurrentLanguage();
  if (language == Localisation::kLithuanian) {
    englishButton->SetActive(true);
    lithuanianButton->SetActive(false);
  }
  if (language == Localisation::kEnglish) {
    englishButton->SetActive(false);
    lithuanianButton->SetActive(true);
  }
}

void ObjectsScreenControls::SwitchLanguage() {
  ApplyLanguage(CurrentLanguage());
  if (!lithuanianButton || !englishButton) return;
  auto relabel = [this](const std::string& language) {
    for (ObjectsListItem* row : spawnedObjects) row->ApplyLanguage(language);
  };
  if (lithuanianButton->activeSelf()) {
    lithuanianButton->SetActive(false);
    relabel(std::string(Localisation::kLithuanian));
    englishButton->SetActive(true);
  } else if (englishButton->activeSelf()) {
    englishButton->SetActive(false);
    relabel(std::string(Localisation::kEnglish));
    lithuanianButton->SetActive(true);
  }
}

void ObjectsScreenControls::OpenRoutesScreen() {
  if (auto* manager = RouteAndObjectManager::Instance()) manager->selectedObject = -1;
  platform::Engine::Get().scenes().LoadScene("Routes");
}

void ObjectsScreenControls::OpenObjectScreen() {
  auto& scenes = platform::Engine::Get().scenes();
  if (scenes.Has("Object")) {
    scenes.LoadScene("Object");
    return;
  }
  // Without an object screen in this build the list slides back in; the selection stays.
  platform::Log::Warning("Object screen is not available");
  if (ObjectsScreenAnimator) ObjectsScreenAnimator->Play(fromObjectState);
}

}  // namespace glendrow::screens
