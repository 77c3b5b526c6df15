// The audio guide player in a whole headless run of the app: the app's own audio service (the
// mixer on the silent driver, playback on the run's clock) and real taps and drags on the player.

#include <gtest/gtest.h>

#include <fstream>

#include "app/App.h"
#include "content/FeedDecoder.h"
#include "content/RoutesData.h"
#include "platform/engine/GameObject.h"
#include "screens/common/Layout.h"
#include "screens/common/ScreenCanvas.h"
#include "screens/object/AudioPlayerBuilder.h"
#include "state/RouteAndObjectManager.h"
#include "support/AudioFiles.h"
#include "support/TempDir.h"

namespace glendrow::app {
namespace {

using platform::GameObject;

// Selects the first object of the first route once the manager has started (and cleared it).
class SelectFirstObject : public platform::Component {
 public:
  void Start() override {
    auto* manager = state::RouteAndObjectManager::Instance();
    manager->selectedRoute = 0;
    manager->selectedObject = 0;
  }
};

const char* kScript = R"(wait-until active Canvas/Strip/AudioPlayer/PlayButton 1
frames 3
expect-text Canvas/Strip/AudioPlayer/PlayButton/ButtonText "►"
expect-text Canvas/Strip/AudioPlayer/Time "00:00"
tap Canvas/Strip/AudioPlayer/PlayButton
wait 2.5
expect-text Canvas/Strip/AudioPlayer/PlayButton/ButtonText "||"
expect-text Canvas/Strip/AudioPlayer/Time "00:02"
screenshot player.png
# To the end while playing: rewinds and pauses, then the end of the drag plays again from the start.
drag Canvas/Strip/AudioPlayer/Slider/Handle 600 0 0.3
wait 1.2
expect-text Canvas/Strip/AudioPlayer/Time "00:01"
tap Canvas/Strip/AudioPlayer/PlayButton
wait 1
expect-text Canvas/Strip/AudioPlayer/PlayButton/ButtonText "►"
expect-text Canvas/Strip/AudioPlayer/Time "00:01"
)";

TEST(AudioPlayerE2ETest, PlaysSeeksAndPausesAGuideInAHeadlessRun) {
  test::TempDir dir;
  const std::string guide = dir.str() + "/guide_lt.wav";
  ASSERT_TRUE(test::WriteWav(guide, 30));
  auto routes = content::FeedDecoder::DecodeRoutes(
      R"({"data": [{"id": 1, "name_lt": "M", "name_en": "R", "routeobjs": [{"id": 10, "name_lt": "O"}]}]})");
  ASSERT_TRUE(routes);
  content::RoutesData store;
  store.updateRouteData(routes->data[0]);
  (*store.routes)[0]->routeObjects[0]->lt_audio = guide;

  Settings settings;
  settings.headless = true;
  settings.language = "Lithuanian";
  settings.scene = "Player";
  settings.screenWidth = 540;
  settings.screenHeight = 960;
  settings.dataFolder = dir.str() + "/data";
  settings.assetFolder = dir.str();
  settings.scriptFile = dir.str() + "/player.script";
  std::ofstream(settings.scriptFile) << kScript;
  const auto workingFolder = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());  // the screenshot lands in the temp folder

  App app(settings);
  app.AddScene("Player", [&store](platform::Scene&) {
    auto& services = GameObject::Create("Services");
    services.AddComponent<state::RouteAndObjectManager>().routesData = &store;
    services.AddComponent<SelectFirstObject>();
    GameObject& canvas = screens::ScreenCanvas::Create();
    GameObject& strip = GameObject::CreateUI("Strip", &canvas);
    screens::Layout::Place(strip, {0.5f, 0.5f}, {0, 0}, {960, screens::AudioPlayerBuilder::kHeight});
    screens::AudioPlayerBuilder::Build(strip);
  });
  EXPECT_EQ(app.Run(), 0) << app.failure();
  std::filesystem::current_path(workingFolder);
  EXPECT_TRUE(std::filesystem::file_size(dir.path() / "player.png") > 0);
}

}  // namespace
}  // namespace glendrow::app
