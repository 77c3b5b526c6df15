#pragma once
// The device's location as the browser reports it (navigator.geolocation.watchPosition). Started,
// it is Initializing until the first reading (Running) or the browser's refusal (Failed, and not
// enabled by the user when the visitor denied the permission, which the screens say). Readings
// arrive from the page's event loop and are kept for lastData.

#include "platform/services/location/Location.h"

namespace glendrow::platform {

class WebLocation : public Location {
 public:
  WebLocation();
  ~WebLocation() override;
  WebLocation(const WebLocation&) = delete;
  WebLocation& operator=(const WebLocation&) = delete;

  void Start(float desiredAccuracyInMeters, float updateDistanceInMeters) override;
  void Stop() override;
  LocationServiceStatus status() const override { return status_; }
  LocationInfo lastData() const override { return last_; }
  bool isEnabledByUser() const override { return enabled_; }

  // The page's answers (called from its script).
  static void OnReading(const LocationInfo& reading);
  static void OnRefused(bool permissionDenied);

 private:
  LocationServiceStatus status_ = LocationServiceStatus::Stopped;
  LocationInfo last_;
  bool enabled_;
  int watch_ = -1;
  inline static WebLocation* current_ = nullptr;
};

}  // namespace glendrow::platform
