#pragma once
// The routes and objects screens on a real engine: the real scene builders, the selection
// managers in a start scene of their own, stores filled from decoded feed bodies, progress in a
// preference store in a temp folder, and the localisation layer.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentStores.h"
#include "content/FeedDecoder.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/storage/PreferenceStore.h"
#include "screens/objects/ObjectsScene.h"
#include "screens/routes/RoutesScene.h"
#include "state/BirdManager.h"
#include "state/PlayerData.h"
#include "state/RouteAndObjectManager.h"
#include "support/TempDir.h"

namespace glendrow::test {

struct FeedObject {
  int id;
  std::string name_lt, name_en;
  int bird_id = 0;
  double latitude = 55.7, longitude = 21.1;
};
struct FeedRoute {
  int id;
  std::string name_lt, name_en;
  std::vector<FeedObject> objects;
};

// A routes feed body as the server writes it (only the fields these screens read, plus media).
inline std::string RoutesFeed(const std::vector<FeedRoute>& routes) {
  nlohmann::json data = nlohmann::json::array();
  for (const auto& route : routes) {
    nlohmann::json objects = nlohmann::json::array();
    for (const auto& o : route.objects)
      objects.push_back({{"id", o.id},
                         {"name_lt", o.name_lt},
                         {"name_en", o.name_en},
                         {"paukstis_id", o.bird_id},
                         {"latitude", o.latitude},
                         {"longitude", o.longitude},
                         {"nuotraukos", nlohmann::json::array()}});
    data.push_back(
        {{"id", route.id}, {"name_lt", route.name_lt}, {"name_en", route.name_en}, {"routeobjs", objects}});
  }
  return nlohmann::json{{"data", data}}.dump();
}

inline std::string BirdsFeed(const std::vector<int>& ids) {
  nlohmann::json data = nlohmann::json::array();
  for (int id : ids) data.push_back({{"id", id}, {"name_lt", "Paukštis"}, {"name_en", "Bird"}});
  return nlohmann::json{{"data", data}}.dump();
}

class RoutesObjectsFixture : public ::testing::Test {
 protected:
  RoutesObjectsFixture() {
    state::PlayerData::ResetForNewRun();
    platform::PreferenceStore::SetInstance(&prefs);
    platform::Localisation::SetInstance(&localisation);
    platform::Canvas::SetScreenSize(1080, 1920);
    f.engine.AddHook(platform::FramePhase::Layout, [] { platform::UiLayout::Run(); });
    auto& scenes = f.engine.scenes();
    scenes.Register("Start", [this](platform::Scene&) {
      auto& services = platform::GameObject::Create("Services");
      services.AddComponent<state::RouteAndObjectManager>().routesData = &stores.routes;
      services.AddComponent<state::BirdManager>().birdsData = &stores.birds;
    });
    scenes.Register("Routes", [this](platform::Scene&) { screens::RoutesScene::Build(stores); });
    scenes.Register("Objects", [this](platform::Scene&) { screens::ObjectsScene::Build(stores); });
  }
  ~RoutesObjectsFixture() override {
    f.engine.Shutdown();
    platform::Localisation::SetInstance(nullptr);
    platform::PreferenceStore::SetInstance(nullptr);
  }

  void Fill(const std::vector<FeedRoute>& routes, const std::vector<int>& birds = {}) {
    auto decodedRoutes = content::FeedDecoder::DecodeRoutes(RoutesFeed(routes));
    auto decodedBirds = content::FeedDecoder::DecodeBirds(BirdsFeed(birds));
    ASSERT_TRUE(decodedRoutes && decodedBirds);
    for (const auto& route : decodedRoutes->data) stores.routes.updateRouteData(route);
    for (const auto& bird : decodedBirds->data) stores.birds.updateBirdData(bird);
  }
  // An icon that has arrived, of a size that tells the birds apart.
  std::shared_ptr<platform::Texture> GiveIcon(int birdId, int width, int height) {
    auto icon = platform::MemoryTexture::Solid(width, height, 0x336699ff);
    for (auto& bird : *stores.birds.birds)
      if (bird->id == birdId) bird->icon = icon;
    return icon;
  }

  // The start scene registers the managers; then `scene` comes up and settles for a few frames.
  void Open(const std::string& scene, int selectedRoute = -1, int selectedObject = -1) {
    if (started_) {
      Load("Start");
    } else {
      f.engine.LoadFirstScene("Start");
      f.Step();
      started_ = true;
    }
    manager()->selectedRoute = selectedRoute;
    manager()->selectedObject = selectedObject;
    Load(scene);
  }
  void Load(const std::string& scene) {
    f.engine.scenes().LoadScene(scene);
    f.Steps(3, 0.01);
  }
  // Runs past any transition.
  void Settle() { f.Steps(10, 0.1); }

  static state::RouteAndObjectManager* manager() { return state::RouteAndObjectManager::Instance(); }
  std::string activeScene() { return f.engine.scenes().activeScene().name(); }
  platform::GameObject* Find(const std::string& path) { return f.engine.scenes().activeScene().Find(path); }
  // Taps a button the way the event system does: its listeners in order.
  static void Press(platform::GameObject* object) {
    ASSERT_NE(object, nullptr);
    object->GetComponent<platform::Button>()->onClick.Invoke();
  }

  TempDir dir;
  platform::PreferenceStore prefs{dir.path() / "preferences.json"};
  platform::Localisation localisation{&prefs, std::string(platform::Localisation::kLithuanian)};
  content::ContentStores stores;
  EngineFixture f;

 private:
  bool started_ = false;
};

}  // namespace glendrow::test
