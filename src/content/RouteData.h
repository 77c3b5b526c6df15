#pragma once
// One route with its objects in feed order.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/RouteSubCategory.h"

namespace glendrow::content {

struct RouteData {
  std::string name_lt;
  std::string name_en;
  std::int32_t id = 0;
  std::vector<std::shared_ptr<RouteSubCategory>> routeObjects;
  // Sum of the objects' sizeOfMedia.
  std::int64_t sizeOfPhotos = 0;
};

}  // namespace glendrow::content
