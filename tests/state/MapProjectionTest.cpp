// The route map's projection: pins of known places against their ground distances on a
// 1080 × 1920 screen, fit-to-route with a margin, the inverse, pan, zoom and the scale bar's steps.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "state/LocationManager.h"
#include "state/MapProjection.h"

namespace glendrow::state {
namespace {

// In metres, and equal to the 6371 km sphere behind the distance function, since pins are compared
// with its results below.
constexpr double kRadius = 6371000;
constexpr ViewRect kPhone{0, 0, 1080, 1920};
constexpr double kMargin = 80;

double Radians(double degrees) {
  return degrees * M_PI / 180;
}

// The route objects of the sample routes: the longest spans 28 km north to south.
const std::vector<std::vector<GeoPoint>> kRoutes = {
    {{55.5465, 21.1195}, {55.5290, 21.1090}, {55.4330, 21.0830}, {55.2925, 21.0115}, {55.3060, 21.0050}},
    {{54.0600, 24.4000}, {54.0450, 24.4350}, {54.0200, 24.4700}, {53.9600, 24.4900}},
    {{54.4950, 23.6180}, {54.4870, 23.6050}, {54.4600, 23.6700}, {54.5550, 23.5000}},
    {{55.3420, 21.1900}, {55.2980, 21.3700}, {55.3650, 21.2300}, {55.3430, 21.3040}},
};

TEST(MapProjection, KnownPlacesOnTheGround) {
  // One degree along the equator and along the 60th parallel, one degree of latitude anywhere.
  const double degree = kRadius * M_PI / 180;
  // One degree is about 111195 m, so 11119.5 pixels at 10 m a pixel. Screen y grows downwards, so
  // going north lowers it. At 60° the cosine is 0.5, which halves the step east (degree / 20) but
  // leaves the step north at its full length.
  const struct {
    GeoPoint reference, point;
    double x, y;  // pixels at 10 m a pixel, the reference at (500, 800)
  } table[] = {
      {{0, 0}, {0, 1}, 500 + degree / 10, 800},
      {{0, 0}, {1, 0}, 500, 800 - degree / 10},
      {{0, 0}, {-1, -1}, 500 - degree / 10, 800 + degree / 10},
      {{60, 10}, {60, 11}, 500 + degree / 20, 800},
      {{60, 10}, {59, 10}, 500, 800 + degree / 10},
      {{-33.8688, 151.2093}, {-33.8688, 151.2093}, 500, 800},
  };
  for (const auto& row : table) {
    MapProjection projection(row.reference, 10, {500, 800});
    const ScreenPoint pin = projection.ToScreen(row.point);
    EXPECT_NEAR(pin.x, row.x, 1e-6);
    EXPECT_NEAR(pin.y, row.y, 1e-6);
  }
}

// East-west lengths are scaled by the cosine of one reference latitude for the whole map, while
// the true factor changes slightly from place to place. Over routes of this size the difference
// must stay below a pixel, for every pair of objects and not just for neighbours.
TEST(MapProjection, SampleRoutePinsLieWithinAPixelOfTheirGroundDistances) {
  for (const auto& route : kRoutes) {
    SCOPED_TRACE(route.front().latitude);
    const MapProjection map = MapProjection::FitToRoute(route, kPhone, kMargin);
    for (std::size_t i = 0; i < route.size(); ++i) {
      for (std::size_t j = i + 1; j < route.size(); ++j) {
        const ScreenPoint a = map.ToScreen(route[i]), b = map.ToScreen(route[j]);
        // North along a meridian; east along the parallel halfway between the two.
        const double north = kRadius * Radians(route[j].latitude - route[i].latitude);
        const double middle = (route[i].latitude + route[j].latitude) / 2;
        const double east =
            kRadius * Radians(route[j].longitude - route[i].longitude) * std::cos(Radians(middle));
        EXPECT_NEAR(b.x - a.x, east / map.metersPerPixel(), 1.0) << i << "-" << j;
        EXPECT_NEAR(a.y - b.y, north / map.metersPerPixel(), 1.0) << i << "-" << j;
        // Also compares the straight line between the pins with the great-circle distance, so the
        // map agrees with the distances shown elsewhere through LocationManager.
        const double ground = LocationManager::DistanceInMetersBetweenEarthCoordinates(
            route[i].latitude, route[i].longitude, route[j].latitude, route[j].longitude);
        EXPECT_NEAR(std::hypot(b.x - a.x, b.y - a.y), ground / map.metersPerPixel(), 1.0) << i << "-" << j;
      }
    }
  }
}

TEST(MapProjection, FitPutsTheRouteInsideTheMarginCentredAndAsLargeAsFits) {
  // The three views are portrait, landscape and a square whose corner is not at the origin. The
  // last would expose a fit that ignores the view's own x and y.
  for (const ViewRect view : {kPhone, ViewRect{0, 0, 1920, 1080}, ViewRect{100, 200, 600, 600}}) {
    for (const auto& route : kRoutes) {
      SCOPED_TRACE(testing::Message() << view.width << "x" << view.height << " " << route.front().latitude);
      const MapProjection map = MapProjection::FitToRoute(route, view, kMargin);
      // Start values far outside the screen, so that the first pin replaces all four.
      double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
      for (const GeoPoint& place : route) {
        const ScreenPoint pin = map.ToScreen(place);
        left = std::min(left, pin.x), right = std::max(right, pin.x);
        top = std::min(top, pin.y), bottom = std::max(bottom, pin.y);
      }
      EXPECT_GE(left, view.x + kMargin - 1e-6);
      EXPECT_LE(right, view.x + view.width - kMargin + 1e-6);
      EXPECT_GE(top, view.y + kMargin - 1e-6);
      EXPECT_LE(bottom, view.y + view.height - kMargin + 1e-6);
      EXPECT_NEAR((left + right) / 2, view.x + view.width / 2, 1e-6);
      EXPECT_NEAR((top + bottom) / 2, view.y + view.height / 2, 1e-6);
      // The tighter direction sets the scale, so the route must touch both margins in at least one
      // of them. The first route spans 0.254° of latitude, about 28.2 km; over the phone's 1920 -
      // 160 = 1760 pixels that is about 16 m a pixel, and its width then stays well inside the
      // margins.
      const bool fillsWidth = std::abs(right - left - (view.width - 2 * kMargin)) < 1e-6;
      const bool fillsHeight = std::abs(bottom - top - (view.height - 2 * kMargin)) < 1e-6;
      EXPECT_TRUE(fillsWidth || fillsHeight) << "the route could be drawn larger";
    }
  }
}

// A single place, the same place twice and an empty list have no extent to derive a scale from. A
// fixed span is laid across the phone's narrower side instead, 1080 - 160 = 920 pixels, and a
// place, if there is one, lands at the centre (540, 960).
TEST(MapProjection, OnePlaceOrNoneIsCentredAtTheSinglePlaceSpan) {
  const struct {
    std::vector<GeoPoint> places;
  } table[] = {{{{55.5465, 21.1195}}}, {{{55.5465, 21.1195}, {55.5465, 21.1195}}}, {{}}};
  for (const auto& row : table) {
    const MapProjection map = MapProjection::FitToRoute(row.places, kPhone, kMargin);
    EXPECT_DOUBLE_EQ(map.metersPerPixel(), MapProjection::kSinglePlaceSpanInMeters / (1080 - 2 * kMargin));
    // Without a place there is no pin to look up, and front() on an empty vector is undefined.
    if (row.places.empty()) continue;
    const ScreenPoint pin = map.ToScreen(row.places.front());
    EXPECT_NEAR(pin.x, 540, 1e-6);
    EXPECT_NEAR(pin.y, 960, 1e-6);
  }
}

TEST(MapProjection, ScreenPointsGoBackToTheirCoordinatesAfterPanAndZoom) {
  MapProjection map = MapProjection::FitToRoute(kRoutes[0], kPhone, kMargin);
  // Holds the map by reference, so each call tests the state left by the pan or zoom before it. It
  // goes both ways: a 9 × 9 grid over the screen to coordinates and back, and the route's places
  // to pixels and back.
  auto checkRoundTrips = [&map] {
    for (double x = 0; x <= 1080; x += 135)
      for (double y = 0; y <= 1920; y += 240) {
        const ScreenPoint back = map.ToScreen(map.ToCoordinates({x, y}));
        EXPECT_NEAR(back.x, x, 1e-6);
        EXPECT_NEAR(back.y, y, 1e-6);
      }
    for (const GeoPoint& place : kRoutes[0]) {
      const GeoPoint back = map.ToCoordinates(map.ToScreen(place));
      EXPECT_NEAR(back.latitude, place.latitude, 1e-9);
      EXPECT_NEAR(back.longitude, place.longitude, 1e-9);
    }
  };
  checkRoundTrips();
  map.Pan(-250, 130);
  checkRoundTrips();
  map.Zoom(3, {300, 700});
  checkRoundTrips();
}

// The zooms build on one another and on the pan, so each row first reads the place under the
// focus, a pin and the scale as they are at that moment.
TEST(MapProjection, PanMovesEveryPinByTheDragAndZoomKeepsTheFocus) {
  MapProjection map = MapProjection::FitToRoute(kRoutes[0], kPhone, kMargin);
  std::vector<ScreenPoint> before;
  for (const GeoPoint& place : kRoutes[0]) before.push_back(map.ToScreen(place));

  map.Pan(37.5, -120);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_NEAR(map.ToScreen(kRoutes[0][i]).x, before[i].x + 37.5, 1e-9);
    EXPECT_NEAR(map.ToScreen(kRoutes[0][i]).y, before[i].y - 120, 1e-9);
  }

  const struct {
    double factor;
    ScreenPoint focus;
  } zooms[] = {{2, {540, 960}}, {0.5, {100, 1800}}, {1.25, {900, 40}}};
  for (const auto& zoom : zooms) {
    SCOPED_TRACE(zoom.factor);
    const GeoPoint underFocus = map.ToCoordinates(zoom.focus);
    const ScreenPoint pin = map.ToScreen(kRoutes[0][2]);
    const double meters = map.metersPerPixel();
    map.Zoom(zoom.factor, zoom.focus);
    const ScreenPoint focusAfter = map.ToScreen(underFocus);
    EXPECT_NEAR(focusAfter.x, zoom.focus.x, 1e-6);
    EXPECT_NEAR(focusAfter.y, zoom.focus.y, 1e-6);
    const ScreenPoint pinAfter = map.ToScreen(kRoutes[0][2]);
    // Offsets from the focus grow by the factor: a pin 100 pixels to its right lies 200 to its
    // right after a zoom by 2. The metres per pixel shrink by the same factor.
    EXPECT_NEAR(pinAfter.x - zoom.focus.x, (pin.x - zoom.focus.x) * zoom.factor, 1e-6);
    EXPECT_NEAR(pinAfter.y - zoom.focus.y, (pin.y - zoom.focus.y) * zoom.factor, 1e-6);
    EXPECT_DOUBLE_EQ(map.metersPerPixel(), meters / zoom.factor);
  }
  const double meters = map.metersPerPixel();
  // The scale is divided by the factor, so 0 would make it infinite and a negative factor would
  // turn it negative. Both calls must leave it exactly as it was.
  map.Zoom(0, {0, 0});
  map.Zoom(-2, {0, 0});
  EXPECT_EQ(map.metersPerPixel(), meters) << "a zoom by nothing or less is ignored";
}

// The longest ground length that fits is metersPerPixel × maxPixels, rounded down to 1, 2 or 5
// times a power of ten. At 16 m and 300 pixels that is 4800 m, so 5000 is too long and 2000 is
// taken, drawn 2000 / 16 = 125 pixels wide. An exact fit counts, as 2.5 × 400 = 1000 shows, and
// steps go below a metre. No width gives an empty bar.
TEST(MapProjection, ScaleBarTakesTheLongestOneTwoFiveStepThatFits) {
  const struct {
    double metersPerPixel, maxPixels, meters, pixels;
  } table[] = {
      {1, 300, 200, 200},
      {1, 100, 100, 100},
      {1, 99, 50, 50},
      {16, 300, 2000, 125},
      {2.5, 400, 1000, 400},
      {0.1, 300, 20, 200},
      {7, 250, 1000, 1000 / 7.0},
      {50, 300, 10000, 200},
      {0.001, 300, 0.2, 200},
      {1, 0, 0, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.metersPerPixel << " " << row.maxPixels);
    const ScaleBar bar = MapProjection({55, 21}, row.metersPerPixel, {}).ChooseScaleBar(row.maxPixels);
    // The tolerance is relative to the length because the steps run from 0.2 m to 10 km. For the
    // row of zeros it is 0, so that length must be exact.
    EXPECT_NEAR(bar.meters, row.meters, row.meters * 1e-9);
    EXPECT_NEAR(bar.pixels, row.pixels, 1e-6);
  }
}

}  // namespace
}  // namespace glendrow::state
