#include "screens/routes/RoutesScreenControls.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Yield.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/services/Localisation.h"
#include "screens/routes/RoutesListItem.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {
namespace {

using platform::Localisation;

std::string CurrentLanguage() {
  const Localisation* localisation = Localisation::Instance();
  return localisation ? localisation->currentLanguage() : std::string(Localisation::kLithuanian);
}

}  // namespace

void RoutesScreenControls::Start() {
  spawnCategories();
  ToggleLanguageButtons();
}

void RoutesScreenControls::spawnCategories() {
  spawnRoutesListItem();
  if (routesData) {
    // A copy of the list handle: a refill of the store replaces the list, never this one.
    const auto routes = routesData->routes;
    for (std::size_t i = 0; i < routes->size(); ++i) {
      if (i >= spawnedRoutes.size()) spawnRoutesListItem();
      if (i >= spawnedRoutes.size()) break;
      const auto& route = (*routes)[i];
      spawnedRoutes[i]->setData(route->name_lt, route->name_en, int(route->routeObjects.size()), route->id,
                                int(i), this);
    }
  }
  ResetScroll();
}

void RoutesScreenControls::spawnRoutesListItem() {
  if (!rowTemplate || !routesItemParent) return;
  platform::GameObject& row = platform::Instantiate(rowTemplate, routesItemParent);
  if (auto* item = row.GetComponent<RoutesListItem>()) spawnedRoutes.push_back(item);
}

void RoutesScreenControls::ResetScroll() {
  if (!routesItemParent) return;
  routesItemParent->transform().SetLocalPosition({0, 0, 0});
  StartCoroutine(DisableScroll());
}

platform::Task RoutesScreenControls::DisableScroll() {
  co_await platform::WaitForEndOfFrame();
  auto* content = routesItemParent ? routesItemParent->rectTransform() : nullptr;
  auto* viewport = content ? dynamic_cast<platform::RectTransform*>(content->parent()) : nullptr;
  if (!routesScroll || !viewport) co_return;
  routesScroll->SetEnabled(content->sizeDelta().y >= viewport->rect().height);
}

void RoutesScreenControls::ToggleLanguageButtons() {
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

void RoutesScreenControls::SwitchLanguage() {
  if (!lithuanianButton || !englishButton) return;
  auto relabel = [this](const std::string& language) {
    for (RoutesListItem* row : spawnedRoutes) row->ApplyLanguage(language);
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

void RoutesScreenControls::OpenStartScreen() {
  if (auto* manager = state::RouteAndObjectManager::Instance()) manager->selectedRoute = -1;
  platform::Engine::Get().scenes().LoadScene("Start");
}

void RoutesScreenControls::OpenObjectsScreen() {
  platform::Engine::Get().scenes().LoadScene("Objects");
}

}  // namespace glendrow::screens
