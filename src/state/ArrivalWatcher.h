#pragma once
// Tells the visitor, silently, that an object of the selected route is at hand: on each new reading
// of the location service, the first time the device comes within reach of an object that is not
// visited yet, it vibrates once and raises one arrival with the object's id. Each object arrives at
// most once per run, a visited object never, and with alerts off nothing at all. When a reading
// reaches several objects at once the nearest arrives first and the others on later readings, so
// every arrival is one vibration. Meant to live for the whole run, on whichever screen is shown.

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "platform/engine/Component.h"
#include "platform/services/location/Location.h"

namespace glendrow::state {

class ArrivalWatcher : public platform::Component {
 public:
  using Listener = std::function<void(std::int32_t objectId)>;

  // The object's reach in metres, the same radius the object screen measures to; set in the scene.
  double reachInMeters = 50;
  // The `arrival_alerts` setting.
  bool arrivalAlerts = true;
  // Called with the object's id after the vibration.
  Listener onArrival;

  // Starts a stopped location service, with the object screen's accuracy, so arrivals come on
  // every screen; with alerts off it leaves the service alone.
  void Start() override;
  void Update() override;

 private:
  void OnReading(double latitude, double longitude);
  // The nearest object in reach that has not arrived and is not visited.
  std::optional<std::int32_t> ReachedObject(double latitude, double longitude) const;

  std::optional<platform::LocationInfo> lastReading_;
  std::set<std::int32_t> arrived_;
};

}  // namespace glendrow::state
