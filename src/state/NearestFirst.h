#pragma once
// A route's objects ordered by the distance still to go from a position to each object's reach,
// nearest first; objects at the same distance keep their route order.

#include <cstdint>
#include <memory>
#include <vector>

#include "content/RouteData.h"

namespace glendrow::state {

struct ObjectDistance {
  std::shared_ptr<content::RouteSubCategory> object;
  // The object's position in the route's objects, which is what the selection holds.
  std::int32_t routePosition = 0;
  double remainingInMeters = 0;
};

std::vector<ObjectDistance> NearestFirst(const content::RouteData& route, double latitude, double longitude,
                                         double reachInMeters);

}  // namespace glendrow::state
