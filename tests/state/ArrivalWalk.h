#pragma once
// One run of the app with an arrival watcher and a GPX track replayed by the real track provider,
// walked on a hand-stepped clock: its own preference store, the routes given, the selection
// manager and a counting vibration.

#include <cstdint>
#include <string>
#include <vector>

#include "content/RoutesData.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/services/location/ReplayedLocation.h"
#include "platform/services/storage/PreferenceStore.h"
#include "state/ArrivalWatcher.h"
#include "state/PlayerData.h"
#include "state/RouteAndObjectManager.h"
#include "support/CountingVibration.h"
#include "support/TempDir.h"

namespace glendrow::test {

class ArrivalWalk {
 public:
  struct Arrival {
    int objectId;
    int vibrationsSoFar;
    bool operator==(const Arrival&) const = default;
  };

  ArrivalWalk(const std::string& gpxPath, content::RoutesData& routes) : location_(gpxPath), routes_(routes) {
    state::PlayerData::ResetForNewRun();
    platform::PreferenceStore::SetInstance(&prefs_);
    platform::Location::SetInstance(&location_);
  }
  ~ArrivalWalk() {
    platform::Location::SetInstance(nullptr);
    platform::PreferenceStore::SetInstance(nullptr);
  }

  void SaveVisited(int objectId) {
    prefs_.SetInt(state::PlayerData::objectStatusPrefix + std::to_string(objectId), 1);
  }

  // Walks `seconds` of the track a tenth of a second a frame; the arrivals in the order raised.
  std::vector<Arrival> Walk(bool alerts, int selectedRoute, double seconds, double reachInMeters = 50) {
    std::vector<Arrival> arrivals;
    engine_.engine.scenes().Register("Start", [&](platform::Scene&) {
      auto& services = platform::GameObject::Create("Services");
      services.AddComponent<state::RouteAndObjectManager>().routesData = &routes_;
      auto& watcher = services.AddComponent<state::ArrivalWatcher>();
      watcher.reachInMeters = reachInMeters;
      watcher.arrivalAlerts = alerts;
      watcher.onArrival = [&](std::int32_t id) { arrivals.push_back({id, vibration.count}); };
    });
    engine_.engine.LoadFirstScene("Start");
    engine_.Step();
    // After the manager's start step, which clears the selection.
    state::RouteAndObjectManager::Instance()->selectedRoute = selectedRoute;
    engine_.Steps(static_cast<int>(seconds * 10));
    return arrivals;
  }

  bool locationRunning() const { return location_.status() == platform::LocationServiceStatus::Running; }

  CountingVibration vibration;

 private:
  TempDir dir_;
  platform::PreferenceStore prefs_{dir_.path() / "preferences.json"};
  platform::ReplayedLocation location_;
  content::RoutesData& routes_;
  EngineFixture engine_;
};

}  // namespace glendrow::test
