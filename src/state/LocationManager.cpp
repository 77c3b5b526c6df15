/*
 * Copies the device position from the platform's location service into latitude and longitude, and
 * measures distances with the haversine formula. Start launches a coroutine that asks the service
 * to run, then checks its status once a second until it leaves the initializing state. Update does
 * not depend on that coroutine: it overwrites the same two fields whenever the service is running,
 * so a position can still arrive after the coroutine has given up.
 */
#include "state/LocationManager.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/Yield.h"
#include "platform/services/location/Location.h"

namespace glendrow::state {
namespace {

using platform::Location;
using platform::LocationServiceStatus;
using platform::Log;

// Shortest round-trip text with a point, whatever the process locale.
template <class Number>
std::string Text(Number value) {
  // The shortest form of a double takes at most 24 characters, so the conversion cannot run out of
  // room.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string StatusText(const Location& location) {
  return std::string(StatusName(location.status()));
}

}  // namespace

double LocationManager::DegreesToRadians(double degrees) {
  return degrees * 3.141592653589793 / 180;
}

// The differences are taken while both latitudes are still in degrees; converting lat1 and lat2
// first would convert dLat twice. One degree of latitude on a meridian gives c = 0.0174533, hence
// about 111195 metres.
double LocationManager::DistanceInMetersBetweenEarthCoordinates(double lat1, double lon1, double lat2,
                                                                double lon2) {
  double dLat = DegreesToRadians(lat2 - lat1);
  double dLon = DegreesToRadians(lon2 - lon1);
  lat1 = DegreesToRadians(lat1);
  lat2 = DegreesToRadians(lat2);
  double a = std::sin(dLat / 2) * std::sin(dLat / 2) +
             std::sin(dLon / 2) * std::sin(dLon / 2) * std::cos(lat1) * std::cos(lat2);
  double c = 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a));
  return c * 6371 * 1000;
}

void LocationManager::Start() {
  StartCoroutine(StartLocationService());
}

void LocationManager::Update() {
  Location* location = Location::Instance();
  // With any other status the last position stays in place rather than falling back to 0.
  if (!location || location->status() != LocationServiceStatus::Running) return;
  auto reading = location->lastData();
  latitude = reading.latitude;
  longitude = reading.longitude;
}

platform::Task LocationManager::StartLocationService() {
  Log::Information("Getting location");
  Location* location = Location::Instance();
  if (!location) {
    // A run wired without a location service; the object screen then measures from 0, 0.
    Log::Warning("No location service");
    co_return;
  }
  location->Start(1, 0.5f);
  Log::Information("1 Location service status: " + StatusText(*location));
  // Reset here because the loop counts the field itself down, allowing twenty waits of one second.
  maxWait = 20;
  while (location->status() == LocationServiceStatus::Initializing && maxWait >= 1) {
    Log::Information("2 Location service status: " + StatusText(*location));
    co_await platform::WaitForSecondsRealtime(1);
    --maxWait;
  }
  if (maxWait < 1) {
    Log::Information("Timed out");
    co_return;
  }
  if (location->status() == LocationServiceStatus::Failed) {
    Log::Information("Unable to determine device location");
    co_return;
  }
  Log::Information("3 Location service status: " + StatusText(*location));
  auto reading = location->lastData();
  Log::Information("Location: " + Text(reading.latitude) + " " + Text(reading.longitude) + " " +
                   Text(reading.altitude) + " " + Text(reading.horizontalAccuracy) + " " +
                   Text(reading.timestamp));
  latitude = reading.latitude;
  longitude = reading.longitude;
}

}  // namespace glendrow::state
