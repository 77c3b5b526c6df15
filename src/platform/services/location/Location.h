#pragma once
// The device location service: started with a desired accuracy and an update distance, it moves
// through Stopped, Initializing, Running or Failed and keeps its last reading. Readings come in
// single precision, as phone location services deliver them. The app reaches the one service of
// the run through Instance(); the providers are a fixed position, a replayed GPX track and a
// scripted one for tests and the automation driver.

#include <string_view>

namespace glendrow::platform {

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

std::string_view StatusName(LocationServiceStatus status);

struct LocationInfo {
  float latitude = 0;
  float longitude = 0;
  float altitude = 0;
  float horizontalAccuracy = 0;
  // Seconds since 1970-01-01 UTC of the reading.
  double timestamp = 0;

  bool operator==(const LocationInfo&) const = default;
};

class Location {
 public:
  static constexpr float kDefaultAccuracyInMeters = 10;
  static constexpr float kDefaultUpdateDistanceInMeters = 10;

  virtual ~Location() = default;

  virtual void Start(float desiredAccuracyInMeters = kDefaultAccuracyInMeters,
                     float updateDistanceInMeters = kDefaultUpdateDistanceInMeters) = 0;
  virtual void Stop() = 0;
  virtual LocationServiceStatus status() const = 0;
  // The newest reading; all zero before the first one.
  virtual LocationInfo lastData() const = 0;
  virtual bool isEnabledByUser() const = 0;

  static Location* Instance() { return instance_; }
  static void SetInstance(Location* location) { instance_ = location; }

 private:
  inline static Location* instance_ = nullptr;
};

}  // namespace glendrow::platform
