/*
 * Filters location readings by service status, elapsed time and place, in that order, and
 * remembers the last one let through as the yardstick for the next call.
 */
#include "screens/objects/DistanceRefresh.h"

namespace glendrow::screens {
namespace {

bool SamePlace(const platform::LocationInfo& a, const platform::LocationInfo& b) {
  return a.latitude == b.latitude && a.longitude == b.longitude;
}

}  // namespace

using platform::Location;
using platform::LocationInfo;

std::optional<LocationInfo> DistanceRefresh::Poll(double now) {
  const Location* location = Location::Instance();
  if (!location || location->status() != platform::LocationServiceStatus::Running) return std::nullopt;
  // Time counts from the last reading let through, not from the last call: after one at 10.0, a
  // call at 10.9 gives nothing and one at 11.0 may pass.
  if (shown_ && now - shownAt_ < kIntervalSeconds) return std::nullopt;
  const LocationInfo reading = location->lastData();
  // A reading equal to a default-made one counts as none. Refusing an unchanged place leaves
  // shownAt_ alone, so a later move is not held back by it.
  if (reading == LocationInfo{} || (shown_ && SamePlace(reading, *shown_))) return std::nullopt;
  shown_ = reading;
  shownAt_ = now;
  return reading;
}

}  // namespace glendrow::screens
