#pragma once
// What a route asks of a visitor's legs: its objects, its length (the great-circle legs between
// its objects in route order, measured as the object screen measures distance) and the time to
// walk it at 4 km/h, with one line of text in the visitor's language and the device's culture:
// "4 objects · 3,2 km · ~50 min", "4 objektai · 3,2 km · ~50 min".
//
// Rounding: the length in kilometres to one decimal, a tie to the even digit (as the object
// screen's kilometres); the walking time to the nearest 5 minutes, a tie upwards, and never below
// 5 minutes for a route with any length, so a short walk does not read as "~0 min". From an hour
// on it reads in hours and minutes ("~1 h 35 min", "~1 val. 35 min").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/RouteData.h"

namespace glendrow::state {

struct RouteFacts {
  static constexpr double kWalkingSpeedInKilometersPerHour = 4;

  std::int32_t objectCount = 0;
  double lengthInMeters = 0;

  static RouteFacts Of(const content::RouteData& route);
  static double LengthInMeters(const std::vector<std::shared_ptr<content::RouteSubCategory>>& objects);

  // Unrounded.
  double walkingMinutes() const;
  // The walking time as shown: whole minutes, a multiple of 5.
  int shownWalkingMinutes() const;
  // "English" gives the English text, every other language the Lithuanian one.
  std::string Text(std::string_view language) const;
};

}  // namespace glendrow::state
