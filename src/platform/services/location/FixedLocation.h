#pragma once
// A location service that stands still at a position from the settings: running from its first
// start on, every reading at that position, stamped with the wall-clock time of the start.

#include "platform/services/location/Location.h"

namespace glendrow::platform {

class FixedLocation : public Location {
 public:
  FixedLocation(double latitude, double longitude, double altitude = 0, double horizontalAccuracy = 5,
                bool enabledByUser = true);

  void Start(float desiredAccuracyInMeters = kDefaultAccuracyInMeters,
             float updateDistanceInMeters = kDefaultUpdateDistanceInMeters) override;
  void Stop() override { status_ = LocationServiceStatus::Stopped; }
  LocationServiceStatus status() const override { return status_; }
  LocationInfo lastData() const override { return reading_; }
  bool isEnabledByUser() const override { return enabledByUser_; }

 private:
  LocationInfo position_;
  LocationInfo reading_;
  bool enabledByUser_;
  LocationServiceStatus status_ = LocationServiceStatus::Stopped;
};

}  // namespace glendrow::platform
