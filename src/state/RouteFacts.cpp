/*
 * Turns a route's object list into a count, a length and a line of text. Of fills the two stored
 * values once; the walking time is derived from the length on each call. Text joins them, choosing
 * the noun form and the hour unit by language.
 */
#include "state/RouteFacts.h"

#include <cmath>

#include "platform/services/locale/Culture.h"
#include "platform/services/locale/Localisation.h"
#include "state/LocationManager.h"
#include "state/RemainingDistance.h"

namespace glendrow::state {
namespace {

// Lithuanian nouns take three forms after a number: 1, 21, 31 ... "objektas"; 2-9, 22-29 ...
// "objektai"; 0, 10-20, 30 ... "objektų".
std::string LithuanianObjects(std::int32_t count) {
  const std::int32_t lastTwo = count % 100, last = count % 10;
  // The teens break the last-digit rule, so the last two digits are checked too: 21 gives
  // "objektas", but 11 and 112 fall through to "objektų".
  if (last == 1 && lastTwo != 11) return "objektas";
  if (last >= 2 && (lastTwo < 12 || lastTwo > 19)) return "objektai";
  return "objektų";
}

std::string EnglishObjects(std::int32_t count) {
  return count == 1 ? "object" : "objects";
}

std::string WalkingTimeText(int minutes, bool english) {
  if (minutes < 60) return "~" + std::to_string(minutes) + " min";
  std::string text = "~" + std::to_string(minutes / 60) + (english ? " h" : " val.");
  if (minutes % 60 != 0) text += " " + std::to_string(minutes % 60) + " min";
  return text;
}

}  // namespace

RouteFacts RouteFacts::Of(const content::RouteData& route) {
  return {static_cast<std::int32_t>(route.routeObjects.size()), LengthInMeters(route.routeObjects)};
}

double RouteFacts::LengthInMeters(const std::vector<std::shared_ptr<content::RouteSubCategory>>& objects) {
  double meters = 0;
  // Starting at 1 pairs each object with the one before it; an empty or one-object route has
  // length 0.
  for (std::size_t i = 1; i < objects.size(); ++i) {
    const content::RouteSubCategory& from = *objects[i - 1];
    const content::RouteSubCategory& to = *objects[i];
    meters += LocationManager::DistanceInMetersBetweenEarthCoordinates(from.latitude, from.longitude,
                                                                       to.latitude, to.longitude);
  }
  return meters;
}

double RouteFacts::walkingMinutes() const {
  return lengthInMeters / (kWalkingSpeedInKilometersPerHour * 1000) * 60;
}

int RouteFacts::shownWalkingMinutes() const {
  if (lengthInMeters <= 0) return 0;
  // 3200 m is 48 minutes: 48 / 5 + 0.5 = 10.1, floored to 10, shown as 50. 100 m is 1.5 minutes,
  // rounds to 0 and is raised to 5.
  const int minutes = static_cast<int>(std::floor(walkingMinutes() / 5 + 0.5)) * 5;
  return minutes < 5 ? 5 : minutes;
}

std::string RouteFacts::Text(std::string_view language) const {
  const bool english = language == platform::Localisation::kEnglish;
  return std::to_string(objectCount) + " " +
         (english ? EnglishObjects(objectCount) : LithuanianObjects(objectCount)) + " · " +
         platform::Culture::FormatNumber(RemainingDistance::RoundedKilometers(lengthInMeters)) + " km · " +
         WalkingTimeText(shownWalkingMinutes(), english);
}

}  // namespace glendrow::state
