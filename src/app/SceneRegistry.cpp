/*
 * Gives the scene manager a builder function for each screen, filed under the screen's scene name.
 * Registering builds nothing by itself: the work sits in the lambdas, which pass each screen only
 * what it needs, be it the content stores, the map address or nothing. The scene argument the
 * manager hands over is ignored by all of them.
 */
#include "app/SceneRegistry.h"

#include "app/Settings.h"
#include "app/TestScene.h"
#include "content/ContentStores.h"
#include "platform/engine/SceneManager.h"
#include "screens/armode/ARModeScene.h"
#include "screens/collection/BirdScene.h"
#include "screens/collection/CollectionScene.h"
#include "screens/found/ObjectFoundScene.h"
#include "screens/gallery/GalleryScene.h"
#include "screens/minigame/HabitatArt.h"
#include "screens/minigame/MiniGameScene.h"
#include "screens/object/ObjectScene.h"
#include "screens/objects/ObjectsScene.h"
#include "screens/qrscan/QRScanScene.h"
#include "screens/routemap/RouteMapScene.h"
#include "screens/routes/RoutesScene.h"
#include "screens/start/StartScene.h"

namespace glendrow::app {

// The builders hold `stores` by reference, so the stores must outlive every later building of a
// scene. `settings` is needed only during this call.
void RegisterScenes(platform::SceneManager& scenes, content::ContentStores& stores,
                    const Settings& settings) {
  scenes.Register(screens::StartScene::sceneName,
                  [&stores](platform::Scene&) { screens::StartScene::Build(stores); });
  scenes.Register(screens::RoutesScene::sceneName,
                  [&stores](platform::Scene&) { screens::RoutesScene::Build(stores); });
  scenes.Register(screens::ObjectsScene::sceneName,
                  [&stores](platform::Scene&) { screens::ObjectsScene::Build(stores); });
  scenes.Register(screens::RouteMapScene::sceneName,
                  [](platform::Scene&) { screens::RouteMapScene::Build(); });
  // The address is copied into the builder, so it stays valid after the settings object is gone.
  scenes.Register(screens::ObjectScene::sceneName, [address = settings.mapServiceAddress](platform::Scene&) {
    screens::ObjectScene::Build(address);
  });
  scenes.Register(screens::QRScanScene::sceneName, [](platform::Scene&) { screens::QRScanScene::Build(); });
  scenes.Register(screens::CollectionScene::sceneName,
                  [&stores](platform::Scene&) { screens::CollectionScene::Build(stores); });
  scenes.Register(screens::BirdScene::sceneName,
                  [&stores](platform::Scene&) { screens::BirdScene::Build(stores); });
  // One builder serves all habitats, each registered under its own scene name. The lambda keeps a
  // reference to the habitat, so the elements Habitats() yields must stay in place for as long as
  // the scenes are registered. Only these scenes pass a third argument, HabitatArt::Arrived.
  for (const screens::Habitat& habitat : screens::MiniGameScene::Habitats())
    scenes.Register(
        habitat.sceneName, [&habitat](platform::Scene&) { screens::MiniGameScene::Build(habitat); },
        screens::HabitatArt::Arrived);
  scenes.Register(screens::ObjectFoundScene::sceneName,
                  [](platform::Scene&) { screens::ObjectFoundScene::Build(); });
  scenes.Register(screens::ARModeScene::sceneName,
                  [&stores](platform::Scene&) { screens::ARModeScene::Build(stores); });
  scenes.Register(screens::GalleryScene::sceneName, [](platform::Scene&) { screens::GalleryScene::Build(); });
}

// These builders capture nothing, so they can be registered without content stores or settings.
void RegisterTestScenes(platform::SceneManager& scenes) {
  scenes.Register(TestScene::kName, [](platform::Scene&) { TestScene::Build(); });
  scenes.Register(TestScene::kOtherName, [](platform::Scene&) { TestScene::BuildOther(); });
}

}  // namespace glendrow::app
