/*
 * Turns a route into a GPX track of a timed walk. Walk lays out the points with seconds counted
 * from the start, and WalkGpx formats them, using GpxTime for the clock times. The track begins
 * with an approach and then has an arrival and a departure at each place, so a route with five
 * places gives 1 + 2 * 5 = 11 points.
 */
#include "WalkTrack.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace glendrow::sample {

namespace {

struct Point {
  double latitude;
  double longitude;
  double seconds;
};

constexpr double kPi = 3.141592653589793;
constexpr double kEarthRadiusInMeters = 6371000;

// A point `meters` beyond `from`, on the line from `toward` through `from`. Flat-earth steps are
// exact enough over a few hundred metres.
Point Before(const PlaceEntry& from, const PlaceEntry& toward, double meters) {
  const double cosLatitude = std::cos(from.latitude * kPi / 180);
  const double north = (from.latitude - toward.latitude) * kPi / 180 * kEarthRadiusInMeters;
  const double east = (from.longitude - toward.longitude) * kPi / 180 * kEarthRadiusInMeters * cosLatitude;
  const double length = std::hypot(north, east);
  // Both places coincide for a lone object; the zero scale avoids a division by zero and returns
  // the place itself.
  const double scale = length > 0 ? meters / length : 0;
  return {from.latitude + north * scale / kEarthRadiusInMeters * 180 / kPi,
          from.longitude + east * scale / (kEarthRadiusInMeters * cosLatitude) * 180 / kPi, 0};
}

std::vector<Point> Walk(const RouteEntry& route) {
  std::vector<Point> points;
  if (route.places.empty()) return points;
  // From beyond the first object, on the line from the second; a lone object is walked up to from
  // where it stands.
  const PlaceEntry& first = route.places.front();
  points.push_back(
      Before(first, route.places.size() > 1 ? route.places[1] : first, WalkTiming::kApproachMeters));
  // The approach point has time 0, so the first arrival comes after the approach time.
  double seconds = WalkTiming::kApproachSeconds;
  for (const PlaceEntry& place : route.places) {
    points.push_back({place.latitude, place.longitude, seconds});
    seconds += WalkTiming::kStaySeconds;
    // The same position at a later time makes the walker stand still there.
    points.push_back({place.latitude, place.longitude, seconds});
    seconds += WalkTiming::kLegSeconds;
  }
  return points;
}

std::string GpxTime(double seconds) {
  const int whole = static_cast<int>(seconds);
  char text[32];
  // The walk starts at 09:00, so 3725 seconds become 10:02:05.
  std::snprintf(text, sizeof text, "2024-05-01T%02d:%02d:%02dZ", 9 + whole / 3600, whole / 60 % 60,
                whole % 60);
  return text;
}

}  // namespace

std::string WalkGpx(const RouteEntry& route) {
  std::string gpx =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<gpx version=\"1.1\" creator=\"glendrow-sample-content\" "
      "xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
      "  <trk>\n    <name>" +
      route.name.en + "</name>\n    <trkseg>\n";
  for (const Point& point : Walk(route)) {
    char line[160];
    // Seven decimals of a degree are about a centimetre.
    std::snprintf(line, sizeof line, "      <trkpt lat=\"%.7f\" lon=\"%.7f\"><time>%s</time></trkpt>\n",
                  point.latitude, point.longitude, GpxTime(point.seconds).c_str());
    gpx += line;
  }
  return gpx + "    </trkseg>\n  </trk>\n</gpx>\n";
}

}  // namespace glendrow::sample
