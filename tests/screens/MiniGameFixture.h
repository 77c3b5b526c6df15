#pragma once
// The mini game and the found screen on a real engine, on top of the object screen's fixture:
// the real habitat scenes read the art the build painted (and wait for it, as the app registers
// them, while `arrivals` says it is still coming), a hand-made game scene "Game" holds
// the controller over small sprites (quick to load, spots placed by the test), and the found
// screen's builds are counted.

#include <string>
#include <vector>

#include "ObjectScreenFixture.h"
#include "platform/engine/Random.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world2d/Camera.h"
#include "platform/engine/world2d/CameraPanController.h"
#include "platform/engine/world2d/SpriteRenderer.h"
#include "platform/services/storage/AssetArrival.h"
#include "platform/services/storage/Files.h"
#include "screens/common/SceneNames.h"
#include "screens/found/ObjectFoundScene.h"
#include "screens/minigame/HabitatArt.h"
#include "screens/minigame/MiniGameController.h"
#include "screens/minigame/MiniGameScene.h"

namespace glendrow::test {

class MiniGameFixture : public ObjectScreenFixture {
 protected:
  MiniGameFixture() {
    platform::Files::SetInstance(&files);
    files.SetAssetArrival(&arrivals);
    auto& scenes = f.engine.scenes();
    for (const screens::Habitat& habitat : screens::MiniGameScene::Habitats())
      scenes.Register(
          habitat.sceneName, [&habitat](platform::Scene&) { screens::MiniGameScene::Build(habitat); },
          screens::HabitatArt::Arrived);
    scenes.Register(screens::scene::kObjectFound, [this](platform::Scene&) {
      ++foundBuilds;
      screens::ObjectFoundScene::Build();
    });
    scenes.Register("Game", [this](platform::Scene&) { BuildGame(); });
  }
  ~MiniGameFixture() override { platform::Files::SetInstance(nullptr); }

  // A route of `objects` objects (ids 11, 12, ...) with one bird 7 for all, its icon 90 x 60.
  void FillRoute(int objects, int habitat = 1) {
    stores.birds.updateBirdData({.id = 7,
                                 .name_lt = "Gandras",
                                 .name_en = "Stork",
                                 .description_lt = "Apie gandrą",
                                 .description_en = "About the stork"});
    (*stores.birds.birds)[0]->icon = Picture(90, 60);
    std::vector<content::AttractionJsonObject> list;
    for (int i = 0; i < objects; ++i) list.push_back(Attraction(11 + i, 55, 21, habitat, {}, 7));
    Fill(list);
  }
  // The start scene's managers with object `position` of route 0 selected, then `scene`.
  void OpenGame(const std::string& scene, int position = 0) {
    if (!started_) {
      f.engine.LoadFirstScene("Start");
      f.Step();
      started_ = true;
    }
    manager()->selectedRoute = 0;
    manager()->selectedObject = position;
    Load(scene);
  }
  screens::MiniGameController& game() { return *platform::FindObjectOfType<screens::MiniGameController>(); }
  std::vector<platform::GameObject*> shownSpots() {
    std::vector<platform::GameObject*> shown;
    for (platform::GameObject* spot : game().randomSpawns)
      if (spot->activeInHierarchy()) shown.push_back(spot);
    return shown;
  }
  static float Distance(platform::Vector3 a, platform::Vector3 b) {
    const platform::Vector3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  }

  platform::Files files{dir.path().string(), GLENDROW_BINARY_DIR "/assets"};
  platform::AssetArrival arrivals;
  int foundBuilds = 0;
  int gameSpots = 5;

 private:
  void BuildGame() {
    auto& controls = platform::GameObject::Create("Game").AddComponent<screens::MiniGameController>();
    controls.cam = &platform::GameObject::Create("Main Camera").AddComponent<platform::Camera>();
    controls.cam->transform().SetPosition({0, 0, -10});
    auto& picture = platform::GameObject::Create("Picture");
    controls.camHandler = &picture.AddComponent<platform::CameraPanController>();
    controls.camHandler->camera = controls.cam;
    controls.camHandler->limits = {-50, -50, 100, 100};
    for (int i = 0; i < gameSpots; ++i) {
      auto& spot = platform::GameObject::Create("Spot" + std::to_string(i), &picture);
      spot.transform().SetPosition({static_cast<float>(i), 1, 0});
      spot.AddComponent<platform::SpriteRenderer>();
      spot.SetActive(false);
      controls.randomSpawns.push_back(&spot);
    }
    controls.interestingFact = &platform::GameObject::CreateUI("Fact");
    controls.factText = &platform::GameObject::CreateUI("FactText").AddComponent<platform::Text>();
    controls.continueButton = &platform::GameObject::CreateUI("Continue");
    controls.continueButton->SetActive(false);
    controls.backButton = &platform::GameObject::CreateUI("Back");
    controls.title = &platform::GameObject::CreateUI("Title");
  }
  bool started_ = false;
};

}  // namespace glendrow::test
