#pragma once
// One object of the route on the map: a numbered disc at the object's position (its number is
// its place in the route, from 1), or, once the object has been visited, the object's bird in a
// ring with the number on a badge. The pin takes no taps itself: the map hands a tap to the
// nearest pin within a fingertip, so pins that crowd together stay reachable.

#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "state/MapProjection.h"

namespace glendrow::platform {
class GameObject;
class RawImage;
class Text;
class Texture;
}  // namespace glendrow::platform

namespace glendrow::screens {

class MapPin : public platform::Component {
 public:
  static constexpr float kSize = 110;

  // Scene settings: the number on the plain pin, the visited look (bird and badge) hidden as built.
  platform::Text* number = nullptr;
  platform::GameObject* visitedLook = nullptr;
  platform::RawImage* birdIcon = nullptr;
  platform::Text* badgeNumber = nullptr;

  // The object's position in the route's objects, which is what the selection holds.
  std::int32_t routePosition = -1;
  state::GeoPoint position;

  void setData(std::int32_t index, state::GeoPoint where, bool visited,
               std::shared_ptr<platform::Texture> bird);
  // The pin's centre at `at`, in the map's units from its top-left corner, y down.
  void PlaceAt(state::ScreenPoint at);
};

}  // namespace glendrow::screens
