/*
 * Takes the reach off the great-circle distance and turns the result into display text.
 */
#include "state/RemainingDistance.h"

#include <cmath>

#include "platform/services/locale/Culture.h"
#include "state/LocationManager.h"

namespace glendrow::state {

double RemainingDistance::Meters(double latitude, double longitude, const content::RouteSubCategory& object,
                                 double reachInMeters) {
  return LocationManager::DistanceInMetersBetweenEarthCoordinates(latitude, longitude, object.latitude,
                                                                  object.longitude) -
         reachInMeters;
}

double RemainingDistance::RoundedKilometers(double meters) {
  // With the default rounding mode, 1250 m gives 12.5, then 12 and 1.2, while 1350 m gives 13.5,
  // then 14 and 1.4.
  return std::nearbyint(meters / 1000 * 10) / 10;
}

std::string RemainingDistance::Text(double remainingInMeters) {
  using platform::Culture;
  // Exactly 1000 still reads as metres. Rounding up turns 12.1 into 13 and, inside the reach, -3.5
  // into -3.
  if (remainingInMeters > 1000) return Culture::FormatNumber(RoundedKilometers(remainingInMeters)) + " KM";
  return Culture::FormatNumber(std::ceil(remainingInMeters)) + " M";
}

}  // namespace glendrow::state
