#pragma once
// A GPX walk along one sample route, for the app's `--location gpx:FILE` replay: it starts a little
// way before the route's first object, goes straight through every object in route order and stands
// at each for a while. The times are compressed so a replay reaches the next object in half a
// minute rather than hours: the walk is for tours and tests, not a pace to plan by.

#include <string>

#include "Catalogue.h"

namespace glendrow::sample {

struct WalkTiming {
  static constexpr double kApproachMeters = 400;
  static constexpr double kApproachSeconds = 20;
  static constexpr double kLegSeconds = 30;
  static constexpr double kStaySeconds = 10;
};

// The GPX document of the walk; every point carries a UTC time, starting at 2024-05-01T09:00:00Z.
std::string WalkGpx(const RouteEntry& route);

}  // namespace glendrow::sample
