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

#include "RoutesObjectsFixture.h"
#include "app/ArrivalAlert.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/location/ReplayedLocation.h"
#include "screens/common/ArrivalBanner.h"
#include "state/PlayerData.h"
#include "state/TestRoutes.h"
#include "support/CountingVibration.h"
#include "support/GpxWalk.h"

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

// The routes and objects screens with the alert installed as the app installs it, a track
// replayed by the real provider, a counting vibration and a stand-in for the object screen.
class ArrivalAlertTest : public RoutesObjectsFixture {
 protected:
  ArrivalAlertTest() {
    platform::Location::SetInstance(&location);
    std::ofstream(gpx) << Gpx(Walk());
    MakeRoute(stores.routes, 1, kRoute0);
    MakeRoute(stores.routes, 2, kRoute1);
    f.engine.scenes().Register("Object",
                               [](platform::Scene&) { platform::GameObject::Create("ObjectScreen"); });
  }
  ~ArrivalAlertTest() override { platform::Location::SetInstance(nullptr); }

  // The run starts with the alert; the visitor chooses route 0 and its objects list comes up.
  ArrivalBanner& Start(bool alerts) {
    ArrivalBanner& banner = app::ArrivalAlert::Install(alerts);
    Open("Objects", 0);
    return banner;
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

  std::string gpx = (dir.path() / "walk.gpx").string();
  platform::ReplayedLocation location{gpx};
  CountingVibration vibration;
  std::vector<Banner> banners;
  std::vector<double> shownFor;
  double shownAt = 0;
};

struct WalkCase {
  const char* name;
  bool alerts;
  std::set<int> visited;
  std::vector<int> banners;
};

class ArrivalAlongTheWalk : public ArrivalAlertTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(ArrivalAlongTheWalk, OneBannerAndOneVibrationPerObjectOnEveryScreenEachGoneAfterEightSeconds) {
  const WalkCase& c = GetParam();
  for (int id : c.visited) prefs.SetInt(state::PlayerData::objectStatusPrefix + std::to_string(id), 1);
  ArrivalBanner& banner = Start(c.alerts);
  // The visitor wanders between screens; the alert outlives every scene load.
  for (const char* scene : {"Routes", "Start", "Objects", "Routes", "Objects", "Start", "Objects"}) {
    WalkUntil(platform::Time::time() + 10, banner);
    Load(scene);
  }
  std::vector<Banner> expected;
  for (std::size_t i = 0; i < c.banners.size(); ++i) expected.push_back({c.banners[i], int(i) + 1});
  EXPECT_EQ(banners, expected);
  EXPECT_EQ(vibration.count, int(c.banners.size())) << "one vibration per banner";
  ASSERT_EQ(shownFor.size(), c.banners.size());
  for (double seconds : shownFor) EXPECT_NEAR(seconds, ArrivalBanner::kShownSeconds, 0.11);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrivalAlongTheWalk,
                         ::testing::Values(WalkCase{"NothingVisited", true, {}, {11, 12, 13}},
                                           WalkCase{"TwelveVisited", true, {12}, {11, 13}},
                                           WalkCase{"AlertsOff", false, {}, {}}),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return info.param.name; });

TEST_F(ArrivalAlertTest, OpenSelectsTheObjectByItsRoutePositionAndOpensItsScreen) {
  ArrivalBanner& banner = Start(true);
  WalkUntil(20, banner);
  ASSERT_EQ(banners, (std::vector<Banner>{{11, 1}}));
  WalkUntil(25, banner);
  ASSERT_TRUE(banner.shown());
  EXPECT_EQ(banner.message->text, "Pasiekėte objektą: Objektas 12");
  localisation.SetLanguage(platform::Localisation::kEnglish);
  f.Step();
  EXPECT_EQ(banner.message->text, "You have reached Object 12") << "the banner follows a language switch";

  banner.openButton->onClick.Invoke();
  f.Step();
  EXPECT_EQ(activeScene(), "Object");
  EXPECT_EQ(manager()->selectedObject, 1);
  EXPECT_FALSE(banner.shown());

  // The visitor opens 13 from the list and walks up to it with its screen up: the phone
  // vibrates, and the banner stays away (that screen says so itself).
  manager()->selectedObject = 2;
  Load("Object");
  WalkUntil(60, banner);
  EXPECT_EQ(vibration.count, 3);
  EXPECT_EQ(banners.size(), 2u);
  EXPECT_FALSE(banner.shown());
}

}  // namespace
}  // namespace glendrow::test
