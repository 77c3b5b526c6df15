#pragma once
// Carries the visitor's route and object choice from screen to screen, as positions in the
// routes store's lists (-1 for none), and answers questions about the selected object. A
// long-lived service of the start scene: the first one registers at its start step and survives
// scene loads; a later copy (the start scene loaded again) destroys its own object.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/RoutesData.h"
#include "content/SeasonsData.h"
#include "platform/engine/Component.h"

namespace glendrow::state {

class RouteAndObjectManager : public platform::Component {
 public:
  static RouteAndObjectManager* Instance() { return instance; }

  // The shared stores; set in the scene.
  content::RoutesData* routesData = nullptr;
  content::SeasonsData* seasonsData = nullptr;
  std::int32_t selectedRoute = -1;
  std::int32_t selectedObject = -1;

  void Start() override;
  void OnDestroy() override;

  // Nothing when no route is selected or the position is outside the current list.
  std::shared_ptr<content::RouteData> GetSelectedRoute() const;
  std::shared_ptr<content::RouteSubCategory> GetSelectedObject() const;
  // "latitude,longitude" with points as decimal separators, for a directions link.
  std::string GetSelectedObjectCoordinates() const;
  bool GetSelectedObjectStatus() const;
  // The selected object's own list; an empty list when nothing is selected.
  const std::vector<std::int32_t>& GetSelectedObjectSeasonalList() const;

  // General decimal notation of up to 15 significant digits, never an exponent, locale-free.
  static std::string FormatCoordinate(double value);

 private:
  static inline RouteAndObjectManager* instance = nullptr;
};

}  // namespace glendrow::state
