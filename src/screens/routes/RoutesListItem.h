#pragma once
// One row of the routes list: the route's name with the visitor's progress, "(n/m)", under it
// the route's facts (objects, length, walking time), and an outline once every object of the
// route has been visited. The row's button calls
// OpenObjectsScreen, which selects the route by its list position and starts the screen's
// leaving transition; the objects screen opens when that transition ends.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "state/RouteFacts.h"

namespace glendrow::platform {
class GameObject;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class RoutesScreenControls;

class RoutesListItem : public platform::Component {
 public:
  // Scene settings: the completion frame (hidden in the template) and the object of the label.
  platform::GameObject* outline = nullptr;
  platform::GameObject* nameLabel = nullptr;
  // The facts line; optional (a row without one shows the name alone).
  platform::Text* factsLabel = nullptr;

  // -1 until the row is filled: a row without data selects no route.
  std::int32_t selectionIndex = -1;
  std::int32_t id = 0;
  RoutesScreenControls* routesScreenControlls = nullptr;
  std::int32_t routeProgress = 0;
  std::int32_t routeObjectsCount = 0;
  std::string routeName_lt;
  std::string routeName_en;
  // Set by the screen before setData, which shows them in the row's language.
  state::RouteFacts routeFacts;

  void setData(std::string name_lt, std::string name_en, int _routeObjectsCount, int _id, int index,
               RoutesScreenControls* rsc);
  void ApplyLanguage(const std::string& language);
  void OpenObjectsScreen();

  // Shows the outline on a completed route; runs after the row has been filled.
  void Start() override;
};

}  // namespace glendrow::screens
