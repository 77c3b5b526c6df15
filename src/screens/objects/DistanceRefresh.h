#pragma once
// Paces the objects list's distances: a new reading of the location service is let through at most
// once a second (game time), and a reading at the place last let through never is (a newer time
// stamp alone is no move), so a still visitor costs one comparison a frame however long the list. Nothing
// comes before the first reading (a service not running, or one that has delivered nothing yet).

#include <optional>

#include "platform/services/location/Location.h"

namespace glendrow::screens {

class DistanceRefresh {
 public:
  static constexpr double kIntervalSeconds = 1;

  // The reading to show now, if any, at game time `now`.
  std::optional<platform::LocationInfo> Poll(double now);

 private:
  std::optional<platform::LocationInfo> shown_;
  double shownAt_ = 0;
};

}  // namespace glendrow::screens
