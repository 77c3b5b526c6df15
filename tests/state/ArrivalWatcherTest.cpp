// Arrivals along a GPX walk replayed by the real track provider on a hand-stepped clock: one
// arrival and one vibration per object of the selected route the first time it is within reach,
// none for a visited object, an object of another route or a second pass, none with alerts off.

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "ArrivalWalk.h"
#include "TestRoutes.h"
#include "support/GpxWalk.h"
#include "support/TempDir.h"

namespace glendrow::state {
namespace {

using test::LatitudeMetersNorth;

double North(double meters) {
  return LatitudeMetersNorth(55, meters);
}

struct TrackPoint {
  double seconds;
  double metersNorth;
};

// Everything on the meridian 21° E. Route 1 is the selected one; 15 and 16 are 30 m apart, so one
// reading reaches both. Route 2's object lies on the walk too.
const std::vector<test::Place> kRoute1 = {
    {11, North(0), 21},    {12, North(1000), 21}, {13, North(2000), 21},
    {14, North(3000), 21}, {15, North(5000), 21}, {16, North(5030), 21},
};
const std::vector<test::Place> kRoute2 = {{21, North(3500), 21}};

// Into 11's reach, on to 12, back through 11, north past every other object, and at last a jump of
// a kilometre between two readings to a point between 15 and 16, within reach of both.
const std::vector<TrackPoint> kWalk = {
    {0, -300},  {10, 0},    {15, 0},    {25, 1000}, {35, 0},
    {55, 2000}, {65, 3000}, {75, 3500}, {80, 4000}, {80.05, 5010},
};

std::string Gpx(const std::vector<TrackPoint>& points) {
  std::vector<test::GpxPoint> track;
  for (const TrackPoint& point : points) track.push_back({point.seconds, North(point.metersNorth), 21});
  return test::Gpx(track);
}

TEST(ArrivalWatcher, OneArrivalAndOneVibrationPerObjectOfTheSelectedRoute) {
  const struct {
    const char* name;
    bool alerts;
    int selectedRoute;
    std::set<int> visited;
    std::vector<int> arrivals;
  } table[] = {
      {"nothing visited", true, 0, {}, {11, 12, 13, 14, 15, 16}},
      {"14 visited", true, 0, {14}, {11, 12, 13, 15, 16}},
      {"11 and 16 visited", true, 0, {11, 16}, {12, 13, 14, 15}},
      {"another route's object visited", true, 0, {21}, {11, 12, 13, 14, 15, 16}},
      {"the other route selected", true, 1, {}, {21}},
      {"no route selected", true, -1, {}, {}},
      {"alerts off", false, 0, {}, {}},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    test::TempDir dir;
    const std::string gpx = (dir.path() / "walk.gpx").string();
    std::ofstream(gpx) << Gpx(kWalk);
    content::RoutesData routes;
    test::MakeRoute(routes, 1, kRoute1);
    test::MakeRoute(routes, 2, kRoute2);
    test::ArrivalWalk run(gpx, routes);
    for (int id : row.visited) run.SaveVisited(id);
    std::vector<test::ArrivalWalk::Arrival> expected;
    for (std::size_t i = 0; i < row.arrivals.size(); ++i) expected.push_back({row.arrivals[i], int(i) + 1});
    // A few seconds beyond the track's end, where the last reading still reaches 16.
    EXPECT_EQ(run.Walk(row.alerts, row.selectedRoute, kWalk.back().seconds + 5), expected);
    EXPECT_EQ(run.vibration.count, static_cast<int>(row.arrivals.size()));
    EXPECT_EQ(run.locationRunning(), row.alerts) << "the watcher starts the service only to watch";
  }
}

}  // namespace
}  // namespace glendrow::state
