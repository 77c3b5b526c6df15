#pragma once
// The routes store with every route's objects. A clear replaces the list, so holders of the old
// list keep seeing the old records.

#include <memory>
#include <vector>

#include "content/RouteData.h"
#include "content/RouteJsonObject.h"

namespace glendrow::content {

class RoutesData {
 public:
  using List = std::vector<std::shared_ptr<RouteData>>;

  std::shared_ptr<List> routes = std::make_shared<List>();

  void clearRoutes() { routes = std::make_shared<List>(); }
  // Builds the route and its objects (which request their media) and appends it.
  void updateRouteData(const RouteJsonObject& _route);
};

}  // namespace glendrow::content
