#pragma once
// The device's position for the object screen, and the great-circle distance between two
// positions. Lives in the object scene and is made anew with it; it starts the location service
// when it comes up and never stops it (the service outlives the scene).

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Task.h"

namespace glendrow::state {

class LocationManager : public platform::Component {
 public:
  // Degrees; 0 until the first reading.
  double latitude = 0;
  double longitude = 0;

  static double DistanceInMetersBetweenEarthCoordinates(double lat1, double lon1, double lat2, double lon2);
  static double DegreesToRadians(double degrees);

  void Start() override;
  void Update() override;

 private:
  platform::Task StartLocationService();

  std::int32_t maxWait = 20;
};

}  // namespace glendrow::state
