#pragma once
// Routes built the way the routes feed builds them, for the tests of distances along a route. No
// API client is running, so no media are requested.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/RoutesData.h"

namespace glendrow::test {

struct Place {
  int id;
  double latitude;
  double longitude;
};

// Along a meridian the great-circle distance is R·Δφ, so this is exact for any formula on that sphere.
inline double LatitudeMetersNorth(double latitude, double meters) {
  return latitude + meters / 6371000.0 * 180 / M_PI;
}

inline std::shared_ptr<content::RouteData> MakeRoute(content::RoutesData& routes, int id,
                                                     const std::vector<Place>& places) {
  content::RouteJsonObject route{
      "Maršrutas " + std::to_string(id), "Route " + std::to_string(id), id, "", {}};
  for (const Place& place : places) {
    content::AttractionJsonObject object;
    object.id = place.id;
    object.name_lt = "Objektas " + std::to_string(place.id);
    object.name_en = "Object " + std::to_string(place.id);
    object.latitude = place.latitude;
    object.longitude = place.longitude;
    route.routeobjs.push_back(object);
  }
  routes.updateRouteData(route);
  return routes.routes->back();
}

}  // namespace glendrow::test
