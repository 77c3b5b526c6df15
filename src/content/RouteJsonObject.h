#pragma once
// One route of the "routes" feed with its objects, and the feed's root.

#include <cstdint>
#include <string>
#include <vector>

#include "content/AttractionJsonObject.h"

namespace glendrow::content {

struct RouteJsonObject {
  std::string name_lt;
  std::string name_en;
  std::int32_t id = 0;
  std::string updated_at;
  // The route's objects, in route order.
  std::vector<AttractionJsonObject> routeobjs;

  bool operator==(const RouteJsonObject&) const = default;
};

struct RoutesJsonRoot {
  std::vector<RouteJsonObject> data;

  bool operator==(const RoutesJsonRoot&) const = default;
};

}  // namespace glendrow::content
