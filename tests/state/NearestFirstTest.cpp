// The objects nearest first: the order by the distance still to go to each object's reach, ties in
// route order; and the remaining-distance text, which must read as the object screen's.

#include <gtest/gtest.h>

#include <algorithm>
#include <locale>
#include <string>
#include <vector>

#include "TestRoutes.h"
#include "platform/services/locale/Culture.h"
#include "state/NearestFirst.h"
#include "state/RemainingDistance.h"

namespace glendrow::state {
namespace {

using test::LatitudeMetersNorth;
using test::Place;

// Subtracted from the distance to an object to give what is still to go, so the remaining distance
// is negative inside the reach.
constexpr double kReach = 50;

// At the start, object 15 is 20 m away and has 20 - 50 = -30 m to go, so it comes first. Object 12
// lies 500 m south and has 450 m left, and 13 and 14 tie at 950 and keep their route order. The
// expected positions are indexes into the places, which are deliberately not sorted by distance.
TEST(NearestFirst, OrdersByRemainingDistanceAndKeepsRouteOrderOnTies) {
  auto at = [](double meters) { return LatitudeMetersNorth(55, meters); };
  // Objects on one meridian, 13 and 14 at the same place, so they tie wherever the visitor is.
  const std::vector<Place> places = {
      {11, at(3000), 21}, {12, at(-500), 21}, {13, at(1000), 21}, {14, at(1000), 21}, {15, at(20), 21},
  };
  const struct {
    const char* name;
    double latitude;
    std::vector<int> ids;
    std::vector<int> positions;
    std::vector<double> remaining;
  } table[] = {
      {"at the start", 55, {15, 12, 13, 14, 11}, {4, 1, 2, 3, 0}, {-30, 450, 950, 950, 2950}},
      {"near the far end", at(2900), {11, 13, 14, 15, 12}, {0, 2, 3, 4, 1}, {50, 1850, 1850, 2830, 3350}},
      {"south", at(-500), {12, 15, 13, 14, 11}, {1, 4, 2, 3, 0}, {-50, 470, 1450, 1450, 3450}},
  };
  content::RoutesData routes;
  const auto route = test::MakeRoute(routes, 1, places);
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    const auto order = NearestFirst(*route, row.latitude, 21, kReach);
    std::vector<int> ids, positions;
    for (const ObjectDistance& entry : order) {
      ids.push_back(entry.object->id);
      positions.push_back(entry.routePosition);
    }
    EXPECT_EQ(ids, row.ids);
    EXPECT_EQ(positions, row.positions);
    // Stops on a wrong size, because the loop below indexes both lists together.
    ASSERT_EQ(order.size(), row.remaining.size());
    for (std::size_t i = 0; i < order.size(); ++i)
      EXPECT_NEAR(order[i].remainingInMeters, row.remaining[i], 1e-3);
  }
}

TEST(NearestFirst, AnEmptyRouteGivesAnEmptyList) {
  content::RoutesData routes;
  EXPECT_TRUE(NearestFirst(*test::MakeRoute(routes, 1, {}), 55, 21, kReach).empty());
}

// The edge belongs to the reach: at 50 m nothing remains and the object counts as reached, while
// at 50.5 m half a metre remains and it does not.
TEST(RemainingDistance, MetersToTheReachAndTheReachEdge) {
  content::RoutesData routes;
  const auto route = test::MakeRoute(routes, 1, {{1, 55, 21}});
  const auto& object = *route->routeObjects.front();
  const struct {
    double metersNorth;
    double remaining;
    bool withinReach;
  } table[] = {{0, -50, true}, {49, -1, true}, {50, 0, true}, {50.5, 0.5, false}, {1050, 1000, false}};
  for (const auto& row : table) {
    SCOPED_TRACE(row.metersNorth);
    const double meters =
        RemainingDistance::Meters(LatitudeMetersNorth(55, row.metersNorth), 21, object, kReach);
    EXPECT_NEAR(meters, row.remaining, 1e-6);
    EXPECT_EQ(RemainingDistance::WithinReach(meters), row.withinReach);
  }
}

// Metres are rounded up, so 0.2 gives 1 and -12.5 gives -12, and -0.4 must read 0 without a minus
// sign. Kilometres start above 1000 m, not at it, with at most one decimal and halves going to the
// even digit: 1.25 becomes 1.2 and 1.75 becomes 1.8. A zero decimal is dropped, and thousands are
// not grouped.
TEST(RemainingDistance, TextRoundingUnderEachCulture) {
  const struct {
    double metres;
    const char* point;  // under lt_LT the point becomes a comma
  } table[] = {
      {1260, "1.3 KM"},     {1000, "1000 M"},
      {1000.01, "1 KM"},    {0.2, "1 M"},
      {-12.5, "-12 M"},     {1250, "1.2 KM"},
      {1750, "1.8 KM"},     {999.5, "1000 M"},
      {0, "0 M"},           {-0.4, "0 M"},
      {3000, "3 KM"},       {-50, "-50 M"},
      {12345.6, "12.3 KM"}, {20015086.8, "20015.1 KM"},
  };
  for (const char* locale : {"C", "en_US.UTF-8", "lt_LT.UTF-8"}) {
    // The text follows the current culture, so the rows are checked again under each one, and
    // lt_LT must change nothing but the decimal point.
    platform::Culture::SetCurrent(std::locale(locale));
    for (const auto& row : table) {
      SCOPED_TRACE(testing::Message() << locale << " " << row.metres);
      std::string expected = row.point;
      if (std::string(locale) == "lt_LT.UTF-8") std::replace(expected.begin(), expected.end(), '.', ',');
      EXPECT_EQ(RemainingDistance::Text(row.metres), expected);
    }
  }
  // The culture is shared by the whole process and must not leak into other tests. The checks
  // above are EXPECTs, which do not leave the test, so this is reached even when a row fails.
  platform::Culture::Reset();
}

}  // namespace
}  // namespace glendrow::state
