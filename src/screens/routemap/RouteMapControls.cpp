/*
 * Shows the selected route through one map projection that places the pins, legs, scale bar and
 * visitor marker together. Start checks the wiring, spawns the pins and fits the projection to
 * them; panning and zooming then change the projection and call Redraw, which recomputes positions
 * from it rather than shifting objects. Update polls the location service at intervals and
 * refreshes only what depends on the visitor's position. The projection is empty until the first
 * fit, so methods that need it return early without it.
 */
#include "screens/routemap/RouteMapControls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/RowSpawner.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "screens/objects/ObjectsListItem.h"
#include "screens/routemap/MapLeg.h"
#include "screens/routemap/MapPin.h"
#include "screens/routemap/MapScaleBar.h"
#include "screens/routemap/MapSurface.h"
#include "screens/routemap/VisitorMarker.h"
#include "state/BirdManager.h"
#include "state/PlayerData.h"
#include "state/RouteAndObjectManager.h"
#include "state/RouteFacts.h"
#include "widgets/LanguageButtons.h"

namespace glendrow::screens {
namespace {

using platform::Localisation;
using platform::Location;
using platform::LocationInfo;
using platform::LocationServiceStatus;

std::shared_ptr<content::RouteData> SelectedRoute() {
  auto* manager = state::RouteAndObjectManager::Instance();
  return manager ? manager->GetSelectedRoute() : nullptr;
}

// Without player data, an object counts as not visited.
bool Visited(std::int32_t objectId) {
  auto* progress = state::PlayerData::Instance();
  return progress && progress->LoadObjectStatus(objectId);
}

std::shared_ptr<platform::Texture> BirdOf(std::int32_t birdId) {
  auto* birds = state::BirdManager::Instance();
  return birds ? birds->GetBirdTexture(birdId) : nullptr;
}

}  // namespace

bool RouteMapControls::Wired() const {
  return SceneWiring(*this, "RouteMapControls")
      .Need("pinTemplate", bool(pinTemplate))
      .Need("legTemplate", bool(legTemplate))
      .Need("pinsParent", pinsParent)
      .Need("legsParent", legsParent)
      .Need("map", map)
      .Need("visitor", visitor)
      .Need("scaleBar", scaleBar)
      .Need("title", title)
      .Need("facts", facts)
      .Need("whereAmIButton", whereAmIButton)
      .Need("locationUnknown", locationUnknown)
      .Need("lithuanianButton", lithuanianButton)
      .Need("englishButton", englishButton)
      .Need("routeMapAnimator", routeMapAnimator)
      .Complete();
}

void RouteMapControls::Start() {
  // Remembered because Update and SwitchLanguage can also be called on a screen that is not fully
  // wired.
  wired_ = Wired();
  if (!wired_) return;
  // Has to come before FitToRoute, which takes its points from the spawned pins.
  SpawnPins();
  // The map shows where the visitor is from the first look, wherever the service was started.
  if (Location* location = Location::Instance();
      location && location->status() == LocationServiceStatus::Stopped)
    location->Start(1, 0.5f);
  FitToRoute();
  ToggleLanguageButtons();
  ApplyLanguage(Localisation::Current());
  routeMapAnimator->Play(enteringState);
}

void RouteMapControls::SpawnPins() {
  const auto route = SelectedRoute();
  if (!route) return;
  const auto& objects = route->routeObjects;
  // The row index becomes the pin's route position, which ChoosePin later uses as the selection,
  // so pins must stay in the order of the route's objects.
  RowSpawner<MapPin>(pinTemplate, pinsParent, spawnedPins).Fill(objects.size(), [&](MapPin& pin, int i) {
    const content::RouteSubCategory& object = *objects[i];
    pin.setData(i, {object.latitude, object.longitude}, Visited(object.id), BirdOf(object.bird_id));
  });
  RowSpawner<MapLeg> legs(legTemplate, legsParent, spawnedLegs);
  // Starts at 1 because a line through n pins has n - 1 legs; a route of one object or none gets
  // no leg.
  for (std::size_t i = 1; i < objects.size(); ++i) legs.SpawnRow();
}

void RouteMapControls::FitToRoute() {
  std::vector<state::GeoPoint> points;
  for (const MapPin* pin : spawnedPins) points.push_back(pin->position);
  state::ViewRect view = map->View();
  // Shrinks the view to the part where the route should appear. In a view 1600 high with insets of
  // 200 at the top and 300 at the bottom, the area starts at 200 and is 1100 high.
  view = {view.x + routeArea.left, view.y + routeArea.top, view.width - routeArea.left - routeArea.right,
          view.height - routeArea.top - routeArea.bottom};
  projection_ = state::MapProjection::FitToRoute(points, view, kFitMargin);
  // Taken from the fitted scale, so how far out the visitor can zoom depends on the size of the
  // route.
  zoomOutLimit_ = projection_->metersPerPixel() * kZoomOutLimit;
  Redraw();
}

void RouteMapControls::Update() {
  // The timer uses real time and is set again before the check, so the service is not read on
  // every frame.
  if (!wired_ || platform::Time::realtimeSinceStartup() < nextLocationCheck_) return;
  nextLocationCheck_ = platform::Time::realtimeSinceStartup() + kLocationCheckSeconds;
  CheckLocation();
}

void RouteMapControls::CheckLocation() {
  const Location* location = Location::Instance();
  std::optional<LocationInfo> reading;
  // A service that has delivered nothing yet reads all zero: no position is known.
  if (location && location->status() == LocationServiceStatus::Running &&
      !(location->lastData() == LocationInfo{}))
    reading = location->lastData();
  // An unchanged reading needs no redraw. The first check goes through regardless, since a missing
  // reading would otherwise look the same as the empty `reading_` it starts from.
  if (locationChecked_ && reading == reading_) return;
  locationChecked_ = true;
  reading_ = reading;
  ShowVisitor();
}

void RouteMapControls::ShowVisitor() {
  // The button and the message depend on the reading alone; the marker below also needs a
  // projection to be placed.
  whereAmIButton->interactable = reading_.has_value();
  locationUnknown->SetActive(!reading_);
  if (!reading_ || !projection_) return visitor->Hide();
  // The accuracy is in metres and the circle in map units: 20 m at 0.5 metres per unit gives a
  // radius of 40.
  visitor->Show(projection_->ToScreen({reading_->latitude, reading_->longitude}),
                reading_->horizontalAccuracy / projection_->metersPerPixel());
}

void RouteMapControls::Redraw() {
  if (!projection_) return;
  for (MapPin* pin : spawnedPins) pin->PlaceAt(projection_->ToScreen(pin->position));
  // Leg i joins pins i and i + 1; the second condition keeps the last index inside the pins even
  // if the two lists differ in length.
  for (std::size_t i = 0; i < spawnedLegs.size() && i + 1 < spawnedPins.size(); ++i)
    spawnedLegs[i]->Join(projection_->ToScreen(spawnedPins[i]->position),
                         projection_->ToScreen(spawnedPins[i + 1]->position));
  scaleBar->Show(*projection_);
  ShowVisitor();
}

void RouteMapControls::Pan(double dx, double dy) {
  if (!projection_) return;
  projection_->Pan(dx, dy);
  Redraw();
}

// A factor above 1 zooms in, which means fewer metres per unit. The test is written as a negation
// so that NaN is refused along with zero and negative factors.
void RouteMapControls::Zoom(double factor) {
  if (!projection_ || !(factor > 0)) return;
  const double now = projection_->metersPerPixel();
  // The inner maximum keeps the upper bound from falling below the lower one, as std::clamp
  // requires. This could matter when the route fits at a very close scale.
  const double wanted =
      std::clamp(now / factor, kMinMetersPerUnit, std::max(kMinMetersPerUnit, zoomOutLimit_));
  const state::ViewRect view = map->View();
  // Passes the ratio actually allowed, not the requested factor. At 4 metres per unit a factor of
  // 2 wants 2 and gives a ratio of 2; at a limit the ratio becomes 1 and the scale stays put.
  projection_->Zoom(now / wanted, {view.x + view.width / 2, view.y + view.height / 2});
  Redraw();
}

void RouteMapControls::CentreOnVisitor() {
  if (!projection_ || !reading_) return;
  const state::ScreenPoint at = projection_->ToScreen({reading_->latitude, reading_->longitude});
  const state::ViewRect view = map->View();
  // Moves the map by the distance from the visitor to the view's centre, keeping the scale: in a
  // view 1000 wide, a visitor at x 700 needs a pan of -200.
  Pan(view.x + view.width / 2 - at.x, view.y + view.height / 2 - at.y);
}

void RouteMapControls::TapAt(state::ScreenPoint at) {
  if (!projection_) return;
  const MapPin* nearest = nullptr;
  // Starting from the reach rather than infinity rules out pins farther away, so a tap on empty
  // map chooses nothing.
  double best = kTapReach;
  // On a tie the later pin wins: it is drawn on top.
  for (const MapPin* pin : spawnedPins) {
    // Projected afresh, so the distance is in the same units as the tap and follows the current
    // pan and zoom.
    const state::ScreenPoint p = projection_->ToScreen(pin->position);
    if (const double d = std::hypot(p.x - at.x, p.y - at.y); d <= best) best = d, nearest = pin;
  }
  if (nearest) ChoosePin(*nearest);
}

void RouteMapControls::ChoosePin(const MapPin& pin) {
  // The selection is made before the leaving animation starts, so it is already in place when
  // another screen opens.
  ObjectsListItem::SelectObject(pin.routePosition);
  routeMapAnimator->Play(leavingState);
}

// Without a selected route the title and facts keep the text they had.
void RouteMapControls::ApplyLanguage(const std::string& language) {
  const auto route = SelectedRoute();
  if (!route) return;
  title->text = Localisation::Choose(language, route->name_lt, route->name_en);
  facts->text = state::RouteFacts::Of(*route).Text(language);
}

void RouteMapControls::ToggleLanguageButtons() {
  // Sets the buttons from the current language, as needed on entry; SwitchLanguage swaps them
  // instead.
  widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(Localisation::Current());
}

void RouteMapControls::SwitchLanguage() {
  if (!wired_) return;
  // Reads the language current at the call, so it must have been changed beforehand for the texts
  // to follow.
  ApplyLanguage(Localisation::Current());
  widgets::LanguageButtons{lithuanianButton, englishButton}.SwapLanguageButtons();
}

void RouteMapControls::OpenObjectsScreen() {
  scene::Open(scene::kObjects);
}

void RouteMapControls::OpenObjectScreen() {
  scene::Open(scene::kObject);
}

}  // namespace glendrow::screens
