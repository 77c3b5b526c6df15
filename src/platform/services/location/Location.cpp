/*
 * Gives the name of a location status as a view of a string literal, valid for the whole run.
 */
#include "platform/services/location/Location.h"

namespace glendrow::platform {

std::string_view StatusName(LocationServiceStatus status) {
  switch (status) {
    case LocationServiceStatus::Stopped:
      return "Stopped";
    case LocationServiceStatus::Initializing:
      return "Initializing";
    case LocationServiceStatus::Running:
      return "Running";
    case LocationServiceStatus::Failed:
      return "Failed";
  }
  // Reached only by a value outside the enumerators.
  return "Unknown";
}

}  // namespace glendrow::platform
