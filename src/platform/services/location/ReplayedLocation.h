#pragma once
// A location service that replays a GPX track in real time. The file is read at the first start;
// from then on the reading follows the track by the real time elapsed since that start
// (Time::realtimeSinceStartup), interpolated linearly between track points by their <time>
// stamps, and stays at the last point once the track has run out. A track without time stamps
// moves one point per second. Stopping and starting again does not restart the track: the
// visitor kept walking meanwhile. A file that cannot be read or parsed puts the service in
// Failed with an error in the log.

#include <string>
#include <vector>

#include "platform/services/location/GpxTrack.h"
#include "platform/services/location/Location.h"

namespace glendrow::platform {

class ReplayedLocation : public Location {
 public:
  using TrackPoint = GpxTrack::Point;

  explicit ReplayedLocation(std::string gpxPath, float horizontalAccuracy = 5);

  void Start(float desiredAccuracyInMeters = kDefaultAccuracyInMeters,
             float updateDistanceInMeters = kDefaultUpdateDistanceInMeters) override;
  void Stop() override;
  LocationServiceStatus status() const override { return status_; }
  LocationInfo lastData() const override;
  bool isEnabledByUser() const override { return true; }

 private:
  bool Load();
  LocationInfo ReadingAt(double elapsedSeconds) const;

  std::string gpxPath_;
  float horizontalAccuracy_;
  std::vector<TrackPoint> track_;
  bool loaded_ = false;
  double startedAt_ = 0;
  LocationInfo stoppedReading_;
  LocationServiceStatus status_ = LocationServiceStatus::Stopped;
};

}  // namespace glendrow::platform
