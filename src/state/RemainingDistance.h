#pragma once
// The distance a visitor still has to go to an object: the great-circle distance from the device
// to the object minus the object's reach radius, negative once inside it. The text is the one the
// object screen shows, so every list and banner reads the same numbers as that screen.

#include <string>

#include "content/RouteSubCategory.h"

namespace glendrow::state {

struct RemainingDistance {
  // Metres from (latitude, longitude) to the object's reach.
  static double Meters(double latitude, double longitude, const content::RouteSubCategory& object,
                       double reachInMeters);
  // Inside or on the edge of the reach.
  static bool WithinReach(double remainingInMeters) { return remainingInMeters <= 0; }
  // Kilometres to one decimal, a tie to the even digit.
  static double RoundedKilometers(double meters);
  // Beyond 1000 m: kilometres to one decimal (a tie to the even digit) and " KM"; else whole metres
  // rounded up and " M"; numbers in the current culture.
  static std::string Text(double remainingInMeters);
};

}  // namespace glendrow::state
