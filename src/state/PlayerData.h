#pragma once
// The visitor's progress: route progress, visited objects and collected birds, kept only in the
// preference store (nothing is held here). Booleans are stored as 1 and 0; any non-zero is true.

#include <string>

#include "state/Singleton.h"

namespace glendrow::state {

class PlayerData : public Singleton<PlayerData> {
 public:
  static constexpr const char* kTypeName = "PlayerData";
  static constexpr const char* routeProgressPrefix = "route_progress_";
  static constexpr const char* objectStatusPrefix = "object_status_";
  static constexpr const char* birdStatusPrefix = "bird_status_";

  void SaveRouteProgress(int route_id, int progress, bool instantSave);
  int LoadRouteProgress(int route_id);
  void SaveObjectStatus(int object_id, bool isCompleted, bool instantSave);
  bool LoadObjectStatus(int object_id);
  void SaveBirdStatus(int bird_id, bool isCompleted, bool instantSave);
  bool LoadBirdStatus(int bird_id);
  // A found bird: the route's new progress, the object as visited and its bird as collected,
  // written under the same keys as the three saves above but reaching storage in one durable
  // save, so a crash leaves all three or none.
  void SaveVisit(int route_id, int progress, int object_id, int bird_id);

 private:
  void SaveBoolAsInt(const std::string& name, bool value);
  bool LoadIntAsBool(const std::string& name, bool defaultValue);
};

}  // namespace glendrow::state
