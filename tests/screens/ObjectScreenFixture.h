#pragma once
// The object screen on a real engine: the real scene builders of the object and objects screens,
// the selection managers in a start scene of their own, stores filled from feed records, progress
// in a preference store in a temp folder, a scripted location service, a recording URL opener and
// the localisation layer. Taps go through the scene's EventSystem like a finger's.

#include <gtest/gtest.h>

#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "content/ContentStores.h"
#include "content/RouteJsonObject.h"
#include "content/SeasonsJsonObject.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/services/locale/Culture.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/location/ScriptedLocation.h"
#include "platform/services/storage/PreferenceStore.h"
#include "platform/services/system/RecordingUrlOpener.h"
#include "screens/object/ObjectScene.h"
#include "screens/object/ObjectScreenControls.h"
#include "screens/objects/ObjectsScene.h"
#include "state/BirdManager.h"
#include "state/PlayerData.h"
#include "state/RouteAndObjectManager.h"
#include "support/TempDir.h"

namespace glendrow::test {

inline constexpr const char* kMapService = "https://maps.example";

// An object record as the routes feed gives it (no media: photos are handed in as textures).
inline content::AttractionJsonObject Attraction(int id, double latitude, double longitude, int habitat = 1,
                                                std::vector<int> seasons = {}, int bird = 0) {
  content::AttractionJsonObject o;
  o.id = id;
  o.name_lt = "Objektas " + std::to_string(id);
  o.name_en = "Object " + std::to_string(id);
  o.description_lt = "Aprašymas " + std::to_string(id);
  o.description_en = "Description " + std::to_string(id);
  o.latitude = latitude;
  o.longitude = longitude;
  o.enviroment_id = habitat;
  o.paukstis_id = bird;
  for (int season : seasons) o.sutartiniai_zenklais.push_back({season});
  return o;
}

class ObjectScreenFixture : public ::testing::Test {
 protected:
  ObjectScreenFixture() {
    state::PlayerData::ResetForNewRun();
    platform::PreferenceStore::SetInstance(&prefs);
    platform::Localisation::SetInstance(&localisation);
    platform::Location::SetInstance(&location);
    platform::UrlOpener::SetInstance(&opener);
    // Distances read with a point whatever the machine's locale; the culture has tests of its own.
    platform::Culture::SetCurrent(std::locale::classic());
    platform::Canvas::SetScreenSize(1080, 1920);
    f.engine.AddHook(platform::FramePhase::Layout, [] { platform::UiLayout::Run(); });
    auto& scenes = f.engine.scenes();
    scenes.Register("Start", [this](platform::Scene&) {
      auto& services = platform::GameObject::Create("Services");
      auto& routes = services.AddComponent<state::RouteAndObjectManager>();
      routes.routesData = &stores.routes;
      routes.seasonsData = &stores.seasons;
      services.AddComponent<state::BirdManager>().birdsData = &stores.birds;
    });
    scenes.Register("Objects", [this](platform::Scene&) { screens::ObjectsScene::Build(stores); });
    scenes.Register("Object", [](platform::Scene&) { screens::ObjectScene::Build(kMapService); });
  }
  ~ObjectScreenFixture() override {
    f.engine.Shutdown();
    platform::Culture::Reset();
    platform::UrlOpener::SetInstance(nullptr);
    platform::Location::SetInstance(nullptr);
    platform::Localisation::SetInstance(nullptr);
    platform::PreferenceStore::SetInstance(nullptr);
  }

  // One route holding `objects`.
  void Fill(const std::vector<content::AttractionJsonObject>& objects) {
    content::RouteJsonObject route;
    route.id = 1;
    route.name_lt = "Maršrutas";
    route.name_en = "Route";
    route.routeobjs = objects;
    stores.routes.updateRouteData(route);
  }
  void AddSeasons(const std::vector<int>& ids) {
    for (int id : ids) {
      content::SeasonsJsonObject season;
      season.id = id;
      season.description_lt = "Sezonas " + std::to_string(id);
      season.description_en = "Season " + std::to_string(id);
      stores.seasons.updateSeasonData(season);
    }
  }
  content::RouteSubCategory& Object(int position) {
    return *(*stores.routes.routes)[0]->routeObjects[position];
  }
  static std::shared_ptr<platform::Texture> Picture(int width, int height) {
    return platform::MemoryTexture::Solid(width, height, 0x446688ff);
  }

  // The start scene registers the managers; then the object at `position` is selected and its
  // screen comes up and settles for a few frames.
  void Open(int position) {
    if (!started_) {
      f.engine.LoadFirstScene("Start");
      f.Step();
      started_ = true;
    } else {
      Load("Start");
    }
    manager()->selectedRoute = 0;
    manager()->selectedObject = position;
    Load("Object");
  }
  void Load(const std::string& scene) {
    f.engine.scenes().LoadScene(scene);
    f.Steps(3, 0.01);
  }

  // A finger's tap at the centre of the object at `path`, one frame per event.
  void Tap(const std::string& path) {
    platform::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    const platform::Rect r = object->rectTransform()->worldRect();
    const platform::Vector2 at = platform::Canvas::WorldToScreen({r.x + r.width / 2, r.y + r.height / 2});
    for (auto type : {platform::InputEvent::Type::PointerDown, platform::InputEvent::Type::PointerUp}) {
      platform::EventSystem::current()->Inject({type, at});
      f.Step(1.0 / 60);
    }
  }

  // A finger's horizontal drag over the object at `path`: pressed at its centre, a first move of 20
  // canvas units to the left, then after `held` seconds a further `move` (to the left when positive)
  // and let go, one frame per event.
  void Swipe(const std::string& path, float move, double held) {
    platform::GameObject* object = Find(path);
    ASSERT_NE(object, nullptr) << path;
    const platform::Rect r = object->rectTransform()->worldRect();
    const platform::Vector2 press{r.x + r.width / 2, r.y + r.height / 2},
        first = press - platform::Vector2{20, 0};
    const platform::Vector2 last = first - platform::Vector2{move, 0};
    using Type = platform::InputEvent::Type;
    const std::pair<Type, platform::Vector2> events[] = {{Type::PointerDown, press},
                                                         {Type::PointerMove, first},
                                                         {Type::PointerMove, last},
                                                         {Type::PointerUp, last}};
    for (auto [type, at] : events) {
      if (type == Type::PointerMove && at == last) f.Step(held - 2.0 / 60);
      platform::EventSystem::current()->Inject({type, platform::Canvas::WorldToScreen(at)});
      f.Step(1.0 / 60);
    }
  }

  static state::RouteAndObjectManager* manager() { return state::RouteAndObjectManager::Instance(); }
  std::string activeScene() { return f.engine.scenes().activeScene().name(); }
  platform::GameObject* Find(const std::string& path) { return f.engine.scenes().activeScene().Find(path); }
  bool Shown(const std::string& path) {
    platform::GameObject* object = Find(path);
    return object && object->activeInHierarchy();
  }
  screens::ObjectScreenControls& controls() {
    auto* found = platform::FindObjectOfType<screens::ObjectScreenControls>();
    EXPECT_NE(found, nullptr);
    return *found;
  }

  TempDir dir;
  platform::PreferenceStore prefs{dir.path() / "preferences.json"};
  platform::Localisation localisation{&prefs, std::string(platform::Localisation::kLithuanian)};
  platform::ScriptedLocation location;
  platform::RecordingUrlOpener opener;
  content::ContentStores stores;
  EngineFixture f;

 private:
  bool started_ = false;
};

}  // namespace glendrow::test
