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

  void clearRoutes() {
    routes = std::make_shared<List>();
    requestedMedia_ = 0;
  }
  // Builds the route and its objects (which request their media) and appends it.
  void updateRouteData(const RouteJsonObject& _route);
  // The media files every object of the list asks for, kept as routes are added, so that a
  // screen asking every frame does not walk the whole list.
  int requestedMediaCount() const { return requestedMedia_; }

 private:
  int requestedMedia_ = 0;
};

}  // namespace glendrow::content
