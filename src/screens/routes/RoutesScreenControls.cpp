/*
 * Runs the routes screen: Start checks the wiring, fills the list from the store and sets the
 * language buttons. The spawned rows are remembered in spawnedRoutes, through which a language
 * switch later rewrites them in place without building them again.
 */
#include "screens/routes/RoutesScreenControls.h"

#include "platform/services/locale/Localisation.h"
#include "screens/common/RowSpawner.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "screens/common/ScrollList.h"
#include "screens/routes/RoutesListItem.h"
#include "state/RouteAndObjectManager.h"
#include "widgets/LanguageButtons.h"

namespace glendrow::screens {
using platform::Localisation;

void RoutesScreenControls::Start() {
  // The steps below use the scene settings without checking them, so an incompletely wired screen
  // stops here and shows no rows.
  if (!Wired()) return;
  spawnCategories();
  ToggleLanguageButtons();
}

bool RoutesScreenControls::Wired() const {
  return SceneWiring(*this, "RoutesScreenControls")
      .Need("routesData", routesData)
      .Need("rowTemplate", bool(rowTemplate))
      .Need("routesItemParent", routesItemParent)
      .Need("routesScroll", routesScroll)
      .Need("lithuanianButton", lithuanianButton)
      .Need("englishButton", englishButton)
      .Need("routeScreenAnimator", routeScreenAnimator)
      .Complete();
}

void RoutesScreenControls::spawnCategories() {
  spawnRoutesListItem();
  // A copy of the list handle: a refill of the store replaces the list, never this one.
  const auto routes = routesData->routes;
  RowSpawner<RoutesListItem>(rowTemplate, routesItemParent, spawnedRoutes)
      .Fill(routes->size(), [&](RoutesListItem& row, int i) {
        const auto& route = (*routes)[i];
        // setData writes the facts text at once, so facts assigned after it would not appear until
        // the next language switch.
        row.routeFacts = state::RouteFacts::Of(*route);
        row.setData(route->name_lt, route->name_en, int(route->routeObjects.size()), route->id, i, this);
      });
  ResetScroll();
}

void RoutesScreenControls::spawnRoutesListItem() {
  RowSpawner<RoutesListItem>(rowTemplate, routesItemParent, spawnedRoutes).SpawnRow();
}

void RoutesScreenControls::ResetScroll() {
  ScrollList::ResetScroll(*this, routesScroll, routesItemParent);
}

void RoutesScreenControls::ToggleLanguageButtons() {
  widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(Localisation::Current());
}

void RoutesScreenControls::SwitchLanguage() {
  const std::string language(widgets::LanguageButtons{lithuanianButton, englishButton}.SwapLanguageButtons());
  // An empty result names no language to apply, so the rows keep their present text.
  if (language.empty()) return;
  // The rows follow the button pressed, not the localisation layer.
  for (RoutesListItem* row : spawnedRoutes) row->ApplyLanguage(language);
}

void RoutesScreenControls::OpenStartScreen() {
  // -1 means no route is selected, the same value an unfilled row carries; the choice does not
  // survive the return to the start screen.
  if (auto* manager = state::RouteAndObjectManager::Instance()) manager->selectedRoute = -1;
  scene::Open(scene::kStart);
}

void RoutesScreenControls::OpenObjectsScreen() {
  scene::Open(scene::kObjects);
}

}  // namespace glendrow::screens
