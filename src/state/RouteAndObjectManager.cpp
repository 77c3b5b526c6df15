/*
 * Keeps the selection as list positions and looks the records up again on each call, so a position
 * beyond the current lists gives an empty answer. The questions about the object all go through
 * GetSelectedObject, which itself needs a valid route. Start registers the shared instance and
 * OnDestroy clears it.
 */
#include "state/RouteAndObjectManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "state/PlayerData.h"

namespace glendrow::state {

void RouteAndObjectManager::Start() {
  // Resets only this copy's fields; an instance registered earlier keeps its selection.
  selectedRoute = -1;
  selectedObject = -1;
  if (instance) {
    platform::Destroy(&gameObject());
    return;
  }
  instance = this;
  platform::DontDestroyOnLoad(&gameObject());
}

void RouteAndObjectManager::OnDestroy() {
  // A duplicate being destroyed must not clear the pointer to the survivor.
  if (instance == this) instance = nullptr;
}

std::shared_ptr<content::RouteData> RouteAndObjectManager::GetSelectedRoute() const {
  if (selectedRoute < 0 || !routesData || std::size_t(selectedRoute) >= routesData->routes->size())
    return nullptr;
  return (*routesData->routes)[selectedRoute];
}

std::shared_ptr<content::RouteSubCategory> RouteAndObjectManager::GetSelectedObject() const {
  if (selectedObject < 0) return nullptr;
  auto route = GetSelectedRoute();
  if (!route || std::size_t(selectedObject) >= route->routeObjects.size()) return nullptr;
  return route->routeObjects[selectedObject];
}

std::string RouteAndObjectManager::GetSelectedObjectCoordinates() const {
  auto object = GetSelectedObject();
  if (!object) return {};
  return FormatCoordinate(object->latitude) + "," + FormatCoordinate(object->longitude);
}

bool RouteAndObjectManager::GetSelectedObjectStatus() const {
  auto object = GetSelectedObject();
  PlayerData* progress = object ? PlayerData::Instance() : nullptr;
  return progress && progress->LoadObjectStatus(object->id);
}

const std::vector<std::int32_t>& RouteAndObjectManager::GetSelectedObjectSeasonalList() const {
  // Static, so the returned reference stays valid after the call.
  static const std::vector<std::int32_t> none;
  auto object = GetSelectedObject();
  // The record stays alive in its route's list, so its own list can be handed out.
  return object ? object->season_ids : none;
}

// 0.00001234 first comes out as 1.234e-05; its exponent of -5 asks for 19 decimals, and trimming
// the zeros leaves 0.00001234.
std::string RouteAndObjectManager::FormatCoordinate(double value) {
  char buffer[512];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15).ptr;
  std::string text(buffer, end);
  // Zero has no exponent and returns here, so the logarithm below never sees it.
  if (text.find('e') == std::string::npos) return text;
  // Tiny (or huge) values: the same significant digits written out in full.
  int exponent = int(std::floor(std::log10(std::abs(value))));
  // 14 minus the exponent keeps 15 significant digits. The lower bound serves huge values, which
  // need no decimals; the upper one keeps the text within the buffer.
  int decimals = std::clamp(14 - exponent, 0, 330);
  end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals).ptr;
  text.assign(buffer, end);
  // Without a point, trailing zeros are part of the whole number and must stay.
  if (text.find('.') != std::string::npos) {
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
  }
  return text;
}

}  // namespace glendrow::state
