#pragma once
// The route map: the selected route's objects as numbered pins in route order joined by a line,
// drawn from the content alone (no tiles), north up, with a scale bar, the route's facts and the
// visitor's position. It opens fitted to the route; a drag pans, a pinch or the wheel zooms, and
// "where am I" centres the visitor (it cannot be used, and a note says why, while no position is
// known). Tapping a pin selects its object as the objects list does and slides out to the object
// screen. Back returns to the objects list.
//
// Cost of a still map: the position is looked at once a second and the marker moves only when the
// reading changed; pins and legs are placed only when the view changes (open, pan, zoom, centre).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/services/location/Location.h"
#include "screens/common/Layout.h"
#include "state/MapProjection.h"

namespace glendrow::platform {
class Animator;
class Button;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class MapLeg;
class MapPin;
class MapScaleBar;
class MapSurface;
class VisitorMarker;

class RouteMapControls : public platform::Component {
 public:
  static constexpr const char* enteringState = "RouteMapRight";
  static constexpr const char* leavingState = "RouteMapLeft(OpenObject)";
  // Room around the route when fitted: a pin's half and a gap.
  static constexpr double kFitMargin = 90;
  // A tap takes the nearest pin within half a fingertip (44 points, 3 units each).
  static constexpr double kTapReach = 66;
  static constexpr double kLocationCheckSeconds = 1;
  // Zoom limits: at most this close; at most 4 times farther out than the fitted route.
  static constexpr double kMinMetersPerUnit = 0.1;
  static constexpr double kZoomOutLimit = 4;

  // Scene settings.
  // The part of the map the route is fitted into, clear of what lies over the map's edges.
  Insets routeArea;
  platform::Prefab pinTemplate;
  platform::Prefab legTemplate;
  platform::GameObject* pinsParent = nullptr;
  platform::GameObject* legsParent = nullptr;
  MapSurface* map = nullptr;
  VisitorMarker* visitor = nullptr;
  MapScaleBar* scaleBar = nullptr;
  platform::Text* title = nullptr;
  platform::Text* facts = nullptr;
  platform::Button* whereAmIButton = nullptr;
  platform::GameObject* locationUnknown = nullptr;
  platform::GameObject* lithuanianButton = nullptr;
  platform::GameObject* englishButton = nullptr;
  platform::Animator* routeMapAnimator = nullptr;

  std::vector<MapPin*> spawnedPins;
  std::vector<MapLeg*> spawnedLegs;

  void Start() override;
  void Update() override;
  bool Wired() const;

  void ApplyLanguage(const std::string& language);
  void ToggleLanguageButtons();
  void SwitchLanguage();
  void FitToRoute();
  void Pan(double dx, double dy);
  void Zoom(double factor);
  void CentreOnVisitor();
  // The nearest pin within reach of `at` (map units, y down) is chosen; elsewhere nothing happens.
  void TapAt(state::ScreenPoint at);
  void ChoosePin(const MapPin& pin);
  void OpenObjectsScreen();
  void OpenObjectScreen();

  const std::optional<state::MapProjection>& projection() const { return projection_; }

 private:
  void SpawnPins();
  void Redraw();
  void CheckLocation();
  void ShowVisitor();

  bool wired_ = false;
  std::optional<state::MapProjection> projection_;
  double zoomOutLimit_ = 0;
  std::optional<platform::LocationInfo> reading_;
  bool locationChecked_ = false;
  double nextLocationCheck_ = 0;
};

}  // namespace glendrow::screens
