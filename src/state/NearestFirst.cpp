/*
 * Measures each object of a route from one position and sorts the results, keeping the route
 * position taken before the sort.
 */
#include "state/NearestFirst.h"

#include <algorithm>

#include "state/RemainingDistance.h"

namespace glendrow::state {

std::vector<ObjectDistance> NearestFirst(const content::RouteData& route, double latitude, double longitude,
                                         double reachInMeters) {
  std::vector<ObjectDistance> order;
  order.reserve(route.routeObjects.size());
  for (std::size_t i = 0; i < route.routeObjects.size(); ++i) {
    const auto& object = route.routeObjects[i];
    order.push_back({object, static_cast<std::int32_t>(i),
                     RemainingDistance::Meters(latitude, longitude, *object, reachInMeters)});
  }
  // The sort must be stable to keep route order among equals; objects already within reach have
  // negative or zero values and so lead the list.
  std::stable_sort(order.begin(), order.end(), [](const ObjectDistance& a, const ObjectDistance& b) {
    return a.remainingInMeters < b.remainingInMeters;
  });
  return order;
}

}  // namespace glendrow::state
