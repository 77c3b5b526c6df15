/*
 * Computes each reading on demand from the clock, with no update step. Start loads the track once
 * and fixes startedAt_; lastData turns the time since then into a place on the track. While
 * stopped it returns the reading saved by Stop.
 */
#include "platform/services/location/ReplayedLocation.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace glendrow::platform {

ReplayedLocation::ReplayedLocation(std::string gpxPath, float horizontalAccuracy)
    : gpxPath_(std::move(gpxPath)), horizontalAccuracy_(horizontalAccuracy) {}

bool ReplayedLocation::Load() {
  std::string error;
  auto track = GpxTrack::Load(gpxPath_, error);
  if (!track) {
    Log::Error("Location track " + gpxPath_ + " cannot be replayed: " + error);
    return false;
  }
  track_ = std::move(*track);
  return true;
}

void ReplayedLocation::Start(float, float) {
  if (status_ == LocationServiceStatus::Running) return;
  if (!loaded_) {
    if (!Load()) {
      status_ = LocationServiceStatus::Failed;
      return;
    }
    // Set only after a successful load, so a start after a failure tries the file again.
    loaded_ = true;
    startedAt_ = Time::realtimeSinceStartup();
  }
  status_ = LocationServiceStatus::Running;
}

void ReplayedLocation::Stop() {
  // Must come before the status changes, because lastData computes a fresh reading only while
  // Running.
  if (status_ == LocationServiceStatus::Running) stoppedReading_ = lastData();
  status_ = LocationServiceStatus::Stopped;
}

LocationInfo ReplayedLocation::lastData() const {
  if (status_ != LocationServiceStatus::Running) return stoppedReading_;
  return ReadingAt(Time::realtimeSinceStartup() - startedAt_);
}

LocationInfo ReplayedLocation::ReadingAt(double elapsedSeconds) const {
  // Replay time is counted from the first point's own stamp; the clamp keeps it from falling
  // before that point.
  double at = track_.front().time + std::max(0.0, elapsedSeconds);
  // The first point whose time is beyond `at`; the reading lies between it and the one before.
  auto next = std::upper_bound(track_.begin(), track_.end(), at,
                               [](double t, const TrackPoint& p) { return t < p.time; });
  TrackPoint point = track_.back();
  if (next != track_.end()) {
    // There is a point before next, since `at` is never below the first time. Its time is at most
    // `at` and b's is greater, so the division is never by zero. With times 10 and 14 and 1 second
    // elapsed, `at` is 11 and f is 0.25.
    const TrackPoint& a = *(next - 1);
    const TrackPoint& b = *next;
    double f = (at - a.time) / (b.time - a.time);
    point = {a.latitude + (b.latitude - a.latitude) * f, a.longitude + (b.longitude - a.longitude) * f,
             a.altitude + (b.altitude - a.altitude) * f, at};
  }
  // The timestamp is `at`, which keeps growing after the track has run out although the position
  // stays put.
  return {float(point.latitude), float(point.longitude), float(point.altitude), horizontalAccuracy_, at};
}

}  // namespace glendrow::platform
