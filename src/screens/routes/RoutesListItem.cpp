/*
 * Fills one row of the routes list and reacts to its tap. setData stores the route's names and
 * counts, then writes the label through ApplyLanguage, which can run again later because the row
 * keeps both names. Start compares the stored progress with the route's object count, and so needs
 * the index and id that setData sets.
 */
#include "screens/routes/RoutesListItem.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "screens/routes/RoutesScreenControls.h"
#include "state/PlayerData.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {
namespace {

using platform::Localisation;
using state::PlayerData;
using state::RouteAndObjectManager;

// Without player data the progress counts as 0, so a route of 5 objects reads "(0/5)".
int LoadProgress(int routeId) {
  PlayerData* data = PlayerData::Instance();
  return data ? data->LoadRouteProgress(routeId) : 0;
}

}  // namespace

void RoutesListItem::setData(std::string name_lt, std::string name_en, int _routeObjectsCount, int _id,
                             int index, RoutesScreenControls* rsc) {
  routeName_lt = std::move(name_lt);
  routeName_en = std::move(name_en);
  id = _id;
  routeObjectsCount = _routeObjectsCount;
  routeProgress = LoadProgress(id);
  gameObject().SetActive(true);
  // Comes after the names, count and progress are stored, since the label text is put together
  // from them.
  ApplyLanguage(Localisation::Current());
  routesScreenControlls = rsc;
  selectionIndex = index;
}

void RoutesListItem::ApplyLanguage(const std::string& language) {
  if (!nameLabel) return;
  auto* label = nameLabel->GetComponent<platform::Text>();
  if (!label) return;
  const std::string& name = Localisation::Choose(language, routeName_lt, routeName_en);
  label->text = name + " (" + std::to_string(routeProgress) + "/" + std::to_string(routeObjectsCount) + ")";
  if (factsLabel) factsLabel->text = routeFacts.Text(language);
}

void RoutesListItem::OpenObjectsScreen() {
  // The selection is stored before the slide starts, because the objects screen opens at its end.
  if (auto* manager = RouteAndObjectManager::Instance()) manager->selectedRoute = selectionIndex;
  if (routesScreenControlls && routesScreenControlls->routeScreenAnimator)
    routesScreenControlls->routeScreenAnimator->Play(RoutesScreenControls::leavingState);
}

void RoutesListItem::Start() {
  auto* manager = RouteAndObjectManager::Instance();
  if (!outline || !manager || !manager->routesData) return;
  const auto& routes = *manager->routesData->routes;
  // Also stops a row that was never filled, whose index is still -1.
  if (selectionIndex < 0 || selectionIndex >= std::int32_t(routes.size())) return;
  if (LoadProgress(id) == std::int32_t(routes[selectionIndex]->routeObjects.size())) outline->SetActive(true);
}

}  // namespace glendrow::screens
