/*
 * Turns location readings into single arrivals by polling the service every frame. Update passes
 * on only changed readings, ReachedObject picks a candidate, and OnReading records and announces
 * it. The record of arrivals lives in memory, while visited objects are looked up in PlayerData.
 */
#include "state/ArrivalWatcher.h"

#include "platform/services/system/Vibration.h"
#include "state/PlayerData.h"
#include "state/RemainingDistance.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::state {

using platform::Location;
using platform::LocationServiceStatus;

void ArrivalWatcher::Start() {
  Location* location = Location::Instance();
  if (arrivalAlerts && location && location->status() == LocationServiceStatus::Stopped)
    location->Start(1, 0.5f);
}

void ArrivalWatcher::Update() {
  const Location* location = Location::Instance();
  if (!arrivalAlerts || !location || location->status() != LocationServiceStatus::Running) return;
  const platform::LocationInfo reading = location->lastData();
  // Without this check, a second object in reach would arrive on the next frame instead of the
  // next reading. The empty initial value lets the first reading through.
  if (lastReading_ == reading) return;
  lastReading_ = reading;
  OnReading(reading.latitude, reading.longitude);
}

void ArrivalWatcher::OnReading(double latitude, double longitude) {
  const auto reached = ReachedObject(latitude, longitude);
  if (!reached) return;
  // Recorded before the listener runs, so the object is already excluded whatever the listener
  // does.
  arrived_.insert(*reached);
  platform::Vibration::VibrateDevice();
  if (onArrival) onArrival(*reached);
}

std::optional<std::int32_t> ArrivalWatcher::ReachedObject(double latitude, double longitude) const {
  const RouteAndObjectManager* selection = RouteAndObjectManager::Instance();
  const auto route = selection ? selection->GetSelectedRoute() : nullptr;
  if (!route) return std::nullopt;
  PlayerData* progress = PlayerData::Instance();
  std::optional<std::int32_t> nearest;
  double nearestMeters = 0;
  for (const auto& object : route->routeObjects) {
    const double meters = RemainingDistance::Meters(latitude, longitude, *object, reachInMeters);
    if (!RemainingDistance::WithinReach(meters) || arrived_.count(object->id)) continue;
    if (progress && progress->LoadObjectStatus(object->id)) continue;
    // On a tie the earlier object in the route stays: of 30, 12 and 12 metres, the second wins.
    if (!nearest || meters < nearestMeters) nearest = object->id, nearestMeters = meters;
  }
  return nearest;
}

}  // namespace glendrow::state
