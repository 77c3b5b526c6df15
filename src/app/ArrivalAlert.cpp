/*
 * Puts a state::ArrivalWatcher on the banner's own game object and joins the two by callbacks: an
 * arrival shows the banner for that object id, and opening the banner selects the given route
 * position first and then opens the object scene.
 */
#include "app/ArrivalAlert.h"

#include "platform/engine/GameObject.h"
#include "screens/common/ArrivalBanner.h"
#include "screens/common/SceneNames.h"
#include "screens/object/ObjectScene.h"
#include "screens/objects/ObjectsListItem.h"
#include "state/ArrivalWatcher.h"

namespace glendrow::app {

screens::ArrivalBanner& ArrivalAlert::Install(bool arrivalAlerts) {
  screens::ArrivalBanner& banner = screens::ArrivalBanner::Create();
  auto& watcher = banner.gameObject().AddComponent<state::ArrivalWatcher>();
  watcher.reachInMeters = screens::ObjectScene::locationRadius;
  watcher.arrivalAlerts = arrivalAlerts;
  watcher.onArrival = [&banner](std::int32_t objectId) { banner.Show(objectId); };
  banner.onOpen = [](std::int32_t routePosition) {
    screens::ObjectsListItem::SelectObject(routePosition);
    screens::scene::Open(screens::scene::kObject);
  };
  return banner;
}

}  // namespace glendrow::app
