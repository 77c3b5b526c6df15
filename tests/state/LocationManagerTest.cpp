// LocationManager: great-circle distances, the start task's log and waits against a scripted
// location service on a hand-stepped clock, and the per-frame position update.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/services/location/ScriptedLocation.h"
#include "state/LocationManager.h"

namespace glendrow::state {
namespace {

using platform::LocationServiceStatus;
using platform::LogCapture;
using platform::LogLevel;
using Lines = std::vector<std::string>;

// Each pair is measured in both directions, since the result must not depend on which place comes
// first. The antipodes give half the circumference, pi × 6371000 = 20015086.796 m, the longest
// distance possible on this sphere, and a place measured against itself must give 0.
TEST(LocationDistance, KnownPairsOfPlaces) {
  // Expected values from the vector form of the great-circle angle on a sphere of 6371 km.
  const struct {
    const char* name;
    double lat1, lon1, lat2, lon2, metres;
  } table[] = {
      {"Vilnius-Kaunas", 54.6872, 25.2797, 54.8985, 23.9036, 91292.08956614084},
      {"London-Paris", 51.5074, -0.1278, 48.8566, 2.3522, 343556.0603410417},
      {"New York-Los Angeles", 40.7128, -74.0060, 34.0522, -118.2437, 3935746.254609723},
      {"Sydney-Melbourne", -33.8688, 151.2093, -37.8136, 144.9631, 713427.4807201235},
      {"antipodes on the equator", 0, 0, 0, 180, 20015086.79602057},
      {"same place", 54.6872, 25.2797, 54.6872, 25.2797, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    double there =
        LocationManager::DistanceInMetersBetweenEarthCoordinates(row.lat1, row.lon1, row.lat2, row.lon2);
    double back =
        LocationManager::DistanceInMetersBetweenEarthCoordinates(row.lat2, row.lon2, row.lat1, row.lon1);
    EXPECT_NEAR(there, row.metres, 0.01);
    EXPECT_NEAR(back, there, 1e-6);
  }
  // Half of one degree is pi / 360 radians, so twice the atan2 of its sine and cosine gives one
  // degree back in radians. On this sphere that is about 111194.93 m.
  double degree = 2 * std::atan2(std::sin(M_PI / 360), std::cos(M_PI / 360)) * 6371 * 1000;
  EXPECT_NEAR(LocationManager::DistanceInMetersBetweenEarthCoordinates(0, 0, 1, 0), degree, 1e-6);
  EXPECT_DOUBLE_EQ(LocationManager::DegreesToRadians(180), 3.141592653589793);
}

// Puts a scripted location service behind the global Location instance, so a test decides what
// status the manager sees and when. Time moves only through the engine fixture's steps.
class LocationManagerTest : public ::testing::Test {
 protected:
  LocationManagerTest() {
    platform::Location::SetInstance(&location);
    // Latitude and longitude are given as floats, which is why the tests expect double(54.6872f)
    // and not the nearby double 54.6872.
    location.SetReading({54.6872f, 25.2797f, 112.5f, 4, 1714554000.25});
  }
  // The destructor body runs before the members are destroyed, so the global instance is cleared
  // while the scripted location still exists.
  ~LocationManagerTest() override { platform::Location::SetInstance(nullptr); }

  LocationManager& Make() { return platform::GameObject::Create("Location").AddComponent<LocationManager>(); }
  Lines Information() const { return log.Messages(LogLevel::Information); }
  int Count(const std::string& line) const { return log.Count(line); }

  // Members are destroyed from the last to the first: the engine goes before the location and the
  // log, so both outlive it.
  LogCapture log;
  platform::ScriptedLocation location;
  test::EngineFixture f;
};

TEST_F(LocationManagerTest, RunningAtOnceLogsTheReadingAndTakesIt) {
  auto& manager = Make();
  f.Step();
  // The leading digit tells where the start task is: 1 after starting the service, 2 at a check
  // while waiting, 3 after the wait. Here the service runs at once, so no line with a 2 appears.
  EXPECT_EQ(Information(),
            (Lines{"Getting location", "1 Location service status: Running",
                   "3 Location service status: Running", "Location: 54.6872 25.2797 112.5 4 1714554000.25"}));
  ASSERT_EQ(location.starts().size(), 1u);
  EXPECT_EQ(location.starts()[0], (platform::ScriptedLocation::StartCall{1, 0.5f}));
  EXPECT_EQ(location.stops(), 0) << "the service is left running";
  EXPECT_EQ(manager.latitude, double(54.6872f)) << "widened, not re-rounded";
  EXPECT_EQ(manager.longitude, double(25.2797f));
}

// The first step makes the first check. Forty steps of 0.25 s are ten seconds and bring ten more,
// so 11. The next fifteen seconds would allow 26, but the task gives up after 20 checks, logs the
// timeout once and never reaches the line with a 3.
TEST_F(LocationManagerTest, InitializingWaitsOneRealSecondPerCheckThenTimesOut) {
  location.SetStatusOnStart(LocationServiceStatus::Initializing);
  auto& manager = Make();
  f.Step(0.25);
  EXPECT_EQ(Count("2 Location service status: Initializing"), 1);
  f.Steps(40, 0.25);  // ten more real seconds
  EXPECT_EQ(Count("2 Location service status: Initializing"), 11);
  EXPECT_EQ(Count("Timed out"), 0);
  f.Steps(60, 0.25);
  EXPECT_EQ(Count("2 Location service status: Initializing"), 20);
  EXPECT_EQ(Count("Timed out"), 1);
  EXPECT_EQ(Count("3 Location service status: Running"), 0);
  EXPECT_EQ(manager.latitude, 0.0);

  // The per-frame update still picks the position up once the service runs.
  location.SetStatus(LocationServiceStatus::Running);
  f.Step();
  EXPECT_EQ(manager.latitude, double(54.6872f));
  // The new position and the stop are both set before the next step, so the manager never sees
  // 55.5 with a running service and must keep the old latitude.
  location.SetPosition(55.5, 21.1);
  location.SetStatus(LocationServiceStatus::Stopped);
  f.Step();
  EXPECT_EQ(manager.latitude, double(54.6872f)) << "only a running service updates the fields";
}

// The wait lasts while the status is Initializing, and the failure branch is for Failed alone. A
// Stopped service therefore passes through both, and the start task still logs and takes the
// reading, though the per-frame update would not.
TEST_F(LocationManagerTest, EndsOfTheStartTask) {
  const struct {
    const char* name;
    LocationServiceStatus onStart;
    LocationServiceStatus afterThreeSeconds;
    Lines tail;
    double latitude;
  } table[] = {
      {"becomes running",
       LocationServiceStatus::Initializing,
       LocationServiceStatus::Running,
       {"3 Location service status: Running", "Location: 54.6872 25.2797 112.5 4 1714554000.25"},
       54.6872f},
      {"fails",
       LocationServiceStatus::Initializing,
       LocationServiceStatus::Failed,
       {"Unable to determine device location"},
       0},
      {"failed at once",
       LocationServiceStatus::Failed,
       LocationServiceStatus::Failed,
       {"Unable to determine device location"},
       0},
      {"stopped is not a failure",
       LocationServiceStatus::Stopped,
       LocationServiceStatus::Stopped,
       {"3 Location service status: Stopped", "Location: 54.6872 25.2797 112.5 4 1714554000.25"},
       54.6872f},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    log.Clear();
    // The rows share one location, log and engine, so the status left by the previous row and its
    // log lines are cleared before a new manager starts.
    location.SetStatus(LocationServiceStatus::Stopped);
    location.SetStatusOnStart(row.onStart);
    auto& manager = Make();
    f.Step(0.5);
    // With the step above this makes six steps of 0.5 s, so the status changes after three
    // seconds. The four steps after the change are two seconds, enough for the next one-second
    // check to notice it.
    f.Steps(5, 0.5);
    location.SetStatus(row.afterThreeSeconds);
    f.Steps(4, 0.5);
    Lines lines = Information();
    // At least two lines, the opening one and the first status, come before the tail. An ASSERT is
    // needed because the iterator arithmetic below would leave the vector if there were fewer
    // lines.
    ASSERT_GE(lines.size(), row.tail.size() + 2);
    EXPECT_EQ(lines[0], "Getting location");
    EXPECT_EQ(Lines(lines.end() - row.tail.size(), lines.end()), row.tail);
    EXPECT_EQ(Count("Timed out"), 0);
    EXPECT_EQ(manager.latitude, row.latitude);
    // Removes this row's manager and runs a frame before the next row, so that two managers do not
    // write to the shared log.
    platform::Destroy(&manager.gameObject());
    f.Step();
  }
}

}  // namespace
}  // namespace glendrow::state
