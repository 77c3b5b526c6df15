// The arrival alert as the app installs it, along a GPX walk replayed by the real track provider
// on a hand-stepped clock while the visitor moves between screens: one banner and one vibration
// per object of the selected route the first time it is within reach, none for a visited object,
// none with alerts off; each banner leaves after 8 s; "Open" selects the object by its route
// position and opens its screen; on that object's own screen only the vibration comes.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/ArrivalAlert.h"
#include "content/ContentStores.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/location/ReplayedLocation.h"
#include "platform/services/storage/PreferenceStore.h"
#include "screens/common/ArrivalBanner.h"
#include "screens/objects/ObjectsScene.h"
#include "screens/routes/RoutesScene.h"
#include "state/BirdManager.h"
#include "state/PlayerData.h"
#include "state/RouteAndObjectManager.h"
#include "state/TestRoutes.h"
#include "support/CountingVibration.h"
#include "support/GpxWalk.h"
#include "support/TempDir.h"

namespace glendrow::test {
namespace {

using screens::ArrivalBanner;

double North(double meters) {
  return LatitudeMetersNorth(55, meters);
}

// Route 0 (the selected one) on the meridian 21° E; route 1's object lies on the walk too.
const std::vector<Place> kRoute0 = {{11, North(0), 21}, {12, North(1000), 21}, {13, North(2000), 21}};
const std::vector<Place> kRoute1 = {{21, North(3000), 21}};

// Into 11's reach (at about 8.3 s), on to 12 (24.5 s), back through 11, to 13 (54.5 s) and on to
// route 1's object.
std::vector<GpxPoint> Walk() {
  std::vector<GpxPoint> walk;
  for (auto [seconds, meters] : std::vector<std::pair<double, double>>{
           {0, -300}, {10, 0}, {15, 0}, {25, 1000}, {35, 0}, {55, 2000}, {65, 3000}})
    walk.push_back({seconds, North(meters), 21});
  return walk;
}

struct Banner {
  int objectId;
  int vibrationsSoFar;
  bool operator==(const Banner&) const = default;
};

// One run of the app's alert: its own clock, preferences, track and screens.
class ArrivalRun {
 public:
  ArrivalRun() {
    state::PlayerData::ResetForNewRun();
    platform::PreferenceStore::SetInstance(&prefs);
    platform::Localisation::SetInstance(&localisation);
    platform::Location::SetInstance(&location);
    platform::Canvas::SetScreenSize(1080, 1920);
    std::ofstream(gpx) << Gpx(Walk());
    MakeRoute(stores.routes, 1, kRoute0);
    MakeRoute(stores.routes, 2, kRoute1);
    f.engine.AddHook(platform::FramePhase::Layout, [] { platform::UiLayout::Run(); });
    auto& scenes = f.engine.scenes();
    scenes.Register("Start", [this](platform::Scene&) {
      auto& services = platform::GameObject::Create("Services");
      services.AddComponent<state::RouteAndObjectManager>().routesData = &stores.routes;
      services.AddComponent<state::BirdManager>().birdsData = &stores.birds;
    });
    scenes.Register("Routes", [this](platform::Scene&) { screens::RoutesScene::Build(stores); });
    scenes.Register("Objects", [this](platform::Scene&) { screens::ObjectsScene::Build(stores); });
    scenes.Register("Object", [](platform::Scene&) { platform::GameObject::Create("ObjectScreen"); });
  }
  ~ArrivalRun() {
    f.engine.Shutdown();
    platform::Location::SetInstance(nullptr);
    platform::Localisation::SetInstance(nullptr);
    platform::PreferenceStore::SetInstance(nullptr);
  }

  // The run starts on the start screen with the alert installed as the app does it, then the
  // visitor chooses route 0.
  ArrivalBanner& Start(bool alerts) {
    f.engine.LoadFirstScene("Start");
    ArrivalBanner& banner = app::ArrivalAlert::Install(alerts);
    f.Step();
    state::RouteAndObjectManager::Instance()->selectedRoute = 0;
    Load("Objects");
    return banner;
  }
  void Load(const std::string& scene) {
    f.engine.scenes().LoadScene(scene);
    f.Step();
  }
  // Frames of 0.1 s until game time `until`, noting each banner as it comes and how long it stays.
  void WalkUntil(double until, ArrivalBanner& banner) {
    while (platform::Time::time() < until) {
      const bool wasShown = banner.shown();
      f.Step();
      if (!wasShown && banner.shown()) {
        banners.push_back({banner.objectId(), vibration.count});
        shownAt = platform::Time::time();
      }
      if (wasShown && !banner.shown()) shownFor.push_back(platform::Time::time() - shownAt);
    }
  }
  std::string Message(const ArrivalBanner& banner) const { return banner.message->text; }

  TempDir dir;
  std::string gpx = (dir.path() / "walk.gpx").string();
  platform::PreferenceStore prefs{dir.path() / "preferences.json"};
  platform::Localisation localisation{&prefs, std::string(platform::Localisation::kLithuanian)};
  platform::ReplayedLocation location{gpx};
  content::ContentStores stores;
  CountingVibration vibration;
  EngineFixture f;
  std::vector<Banner> banners;
  std::vector<double> shownFor;
  double shownAt = 0;
};

TEST(ArrivalAlert, OneBannerAndOneVibrationPerObjectOnEveryScreenEachGoneAfterEightSeconds) {
  const struct {
    const char* name;
    bool alerts;
    std::set<int> visited;
    std::vector<int> banners;
  } table[] = {
      {"nothing visited", true, {}, {11, 12, 13}},
      {"12 visited", true, {12}, {11, 13}},
      {"alerts off", false, {}, {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    ArrivalRun run;
    for (int id : row.visited)
      run.prefs.SetInt(state::PlayerData::objectStatusPrefix + std::to_string(id), 1);
    ArrivalBanner& banner = run.Start(row.alerts);
    // The visitor wanders between screens; the alert outlives every scene load.
    for (const char* scene : {"Routes", "Start", "Objects", "Routes", "Objects", "Start", "Objects"}) {
      run.WalkUntil(platform::Time::time() + 10, banner);
      run.Load(scene);
    }
    std::vector<Banner> expected;
    for (std::size_t i = 0; i < row.banners.size(); ++i) expected.push_back({row.banners[i], int(i) + 1});
    EXPECT_EQ(run.banners, expected);
    EXPECT_EQ(run.vibration.count, int(row.banners.size())) << "one vibration per banner";
    ASSERT_EQ(run.shownFor.size(), row.banners.size());
    for (double seconds : run.shownFor) EXPECT_NEAR(seconds, ArrivalBanner::kShownSeconds, 0.11);
  }
}

TEST(ArrivalAlert, OpenSelectsTheObjectByItsRoutePositionAndOpensItsScreen) {
  ArrivalRun run;
  ArrivalBanner& banner = run.Start(true);
  run.WalkUntil(20, banner);
  ASSERT_EQ(run.banners, (std::vector<Banner>{{11, 1}}));
  run.WalkUntil(25, banner);
  ASSERT_TRUE(banner.shown());
  EXPECT_EQ(run.Message(banner), "Pasiekėte objektą: Objektas 12");
  run.localisation.SetLanguage(platform::Localisation::kEnglish);
  run.f.Step();
  EXPECT_EQ(run.Message(banner), "You have reached Object 12") << "the banner follows a language switch";

  banner.openButton->onClick.Invoke();
  run.f.Step();
  EXPECT_EQ(run.f.engine.scenes().activeScene().name(), "Object");
  EXPECT_EQ(state::RouteAndObjectManager::Instance()->selectedObject, 1);
  EXPECT_FALSE(banner.shown());

  // The visitor opens 13 from the list and walks up to it with its screen up: the phone
  // vibrates, and the banner stays away (that screen says so itself).
  state::RouteAndObjectManager::Instance()->selectedObject = 2;
  run.Load("Object");
  run.WalkUntil(60, banner);
  EXPECT_EQ(run.vibration.count, 3);
  EXPECT_EQ(run.banners.size(), 2u);
  EXPECT_FALSE(banner.shown());
}

}  // namespace
}  // namespace glendrow::test
