/*
 * Records the calls made to it and hands back the values that were set.
 */
#include "platform/services/location/ScriptedLocation.h"

namespace glendrow::platform {

void ScriptedLocation::Start(float desiredAccuracyInMeters, float updateDistanceInMeters) {
  starts_.push_back({desiredAccuracyInMeters, updateDistanceInMeters});
  // In any other status, Failed included, the call is recorded but the status stays.
  if (status_ == LocationServiceStatus::Stopped) status_ = statusOnStart_;
}

void ScriptedLocation::Stop() {
  ++stops_;
  status_ = LocationServiceStatus::Stopped;
}

// Altitude, accuracy and timestamp keep their earlier values.
void ScriptedLocation::SetPosition(double latitude, double longitude) {
  reading_.latitude = float(latitude);
  reading_.longitude = float(longitude);
}

}  // namespace glendrow::platform
