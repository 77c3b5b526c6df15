/*
 * Reports one constant position; Start copies it into the reading and stamps it, so before the
 * first successful start lastData gives the all-zero reading.
 */
#include "platform/services/location/FixedLocation.h"

#include <chrono>

namespace glendrow::platform {

FixedLocation::FixedLocation(double latitude, double longitude, double altitude, double horizontalAccuracy,
                             bool enabledByUser)
    : position_{float(latitude), float(longitude), float(altitude), float(horizontalAccuracy), 0},
      enabledByUser_(enabledByUser) {}

void FixedLocation::Start(float, float) {
  // A service the user has refused fails to start, as on a phone.
  if (!enabledByUser_) {
    status_ = LocationServiceStatus::Failed;
    return;
  }
  // Starting while already running keeps the old timestamp; a start after Stop takes a new one.
  if (status_ != LocationServiceStatus::Running) {
    reading_ = position_;
    reading_.timestamp =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
  status_ = LocationServiceStatus::Running;
}

}  // namespace glendrow::platform
