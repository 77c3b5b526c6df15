#pragma once
// A location service whose status and readings are set by hand (tests, the automation driver).
// Start moves a stopped service to the status chosen with SetStatusOnStart (Running unless set)
// and records the arguments; Stop records the call and moves it to Stopped.

#include <vector>

#include "platform/services/location/Location.h"

namespace glendrow::platform {

class ScriptedLocation : public Location {
 public:
  struct StartCall {
    float desiredAccuracyInMeters;
    float updateDistanceInMeters;
    bool operator==(const StartCall&) const = default;
  };

  void Start(float desiredAccuracyInMeters = kDefaultAccuracyInMeters,
             float updateDistanceInMeters = kDefaultUpdateDistanceInMeters) override;
  void Stop() override;
  LocationServiceStatus status() const override { return status_; }
  LocationInfo lastData() const override { return reading_; }
  bool isEnabledByUser() const override { return enabledByUser_; }

  void SetStatus(LocationServiceStatus status) { status_ = status; }
  void SetStatusOnStart(LocationServiceStatus status) { statusOnStart_ = status; }
  void SetReading(const LocationInfo& reading) { reading_ = reading; }
  void SetPosition(double latitude, double longitude);
  void SetEnabledByUser(bool enabled) { enabledByUser_ = enabled; }

  const std::vector<StartCall>& starts() const { return starts_; }
  int stops() const { return stops_; }

 private:
  LocationServiceStatus status_ = LocationServiceStatus::Stopped;
  LocationServiceStatus statusOnStart_ = LocationServiceStatus::Running;
  LocationInfo reading_;
  bool enabledByUser_ = true;
  std::vector<StartCall> starts_;
  int stops_ = 0;
};

}  // namespace glendrow::platform
