#pragma once
// Checks of the records as the app's stores hold them: bodies that do not decode, ids used twice,
// references that name nothing, routes without objects, empty texts and positions that cannot be
// in Lithuania.

#include <vector>

#include "ContentSet.h"
#include "Finding.h"

namespace glendrow::tools {

class RecordChecks {
 public:
  // Latitude and longitude bounds that hold all of Lithuania with a little room.
  static constexpr double minLatitude = 53.85, maxLatitude = 56.50;
  static constexpr double minLongitude = 20.90, maxLongitude = 26.90;

  static std::vector<Finding> Check(const ContentSet& set);
};

}  // namespace glendrow::tools
