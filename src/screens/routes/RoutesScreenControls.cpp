#include "screens/routes/RoutesScreenControls.h"

#include "platform/engine/Engine.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/services/Localisation.h"
#include "screens/routes/RoutesListItem.h"
#include "state/RouteAndObjectManager.h"
#include "widgets/LanguageButtons.h"
#include "widgets/ScrollFit.h"

namespace glendrow::screens {
using platform::Localisation;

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
  // Rows are told apart by position in scene paths: "RouteRow0", "RouteRow1", ...
  row.SetName(row.name() + std::to_string(spawnedRoutes.size()));
  if (auto* item = row.GetComponent<RoutesListItem>()) spawnedRoutes.push_back(item);
}

void RoutesScreenControls::ResetScroll() {
  auto* content = routesItemParent ? routesItemParent->rectTransform() : nullptr;
  if (content && routesScroll) widgets::ScrollFit::ResetScroll(*this, *routesScroll, *content);
}

void RoutesScreenControls::ToggleLanguageButtons() {
  widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(Localisation::Current());
}

void RoutesScreenControls::SwitchLanguage() {
  if (!lithuanianButton || !englishButton) return;
  // The rows follow the button pressed: the shown one names the language to switch to.
  const bool toLithuanian = lithuanianButton->activeSelf();
  if (!toLithuanian && !englishButton->activeSelf()) return;
  widgets::LanguageButtons{lithuanianButton, englishButton}.SwapLanguageButtons();
  const std::string language(toLithuanian ? Localisation::kLithuanian : Localisation::kEnglish);
  for (RoutesListItem* row : spawnedRoutes) row->ApplyLanguage(language);
}

void RoutesScreenControls::OpenStartScreen() {
  if (auto* manager = state::RouteAndObjectManager::Instance()) manager->selectedRoute = -1;
  platform::Engine::Get().scenes().LoadScene("Start");
}

void RoutesScreenControls::OpenObjectsScreen() {
  platform::Engine::Get().scenes().LoadScene("Objects");
}

}  // namespace glendrow::screens
