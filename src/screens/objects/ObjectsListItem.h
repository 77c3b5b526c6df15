#pragma once
// One row of the objects list: the object's name, its bird's icon at the icon's native size, the
// distance still to go to the object's reach (the object screen's text; "Pasiekta" / "Reached"
// inside it, where a negative count would mean nothing to a visitor; none before the first
// location reading), and an outline once the object has been visited. The row's button calls
// OpenObjectScreen, which selects the object by its position in the route and starts the screen's leaving
// transition.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/Component.h"

namespace glendrow::platform {
class GameObject;
class RawImage;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class ObjectsScreenControls;

class ObjectsListItem : public platform::Component {
 public:
  // Scene settings: the visited frame (hidden in the template), the label and the icon.
  platform::GameObject* outline = nullptr;
  platform::Text* nameLabel = nullptr;
  platform::RawImage* birdIcon = nullptr;
  // The distance line; optional.
  platform::Text* distanceLabel = nullptr;

  // -1 until the row is filled: a row without data selects no object.
  std::int32_t selectionIndex = -1;
  std::string objectName_lt;
  std::string objectName_en;
  std::int32_t id = 0;
  ObjectsScreenControls* objectsScreenControls = nullptr;

  void setData(std::string name_lt, std::string name_en, int index, int _id, int _bird_id,
               ObjectsScreenControls* osc);
  void ApplyLanguage(const std::string& language);
  void OpenObjectScreen();
  // How choosing an object selects it, from this list or from the route map.
  static void SelectObject(std::int32_t selectionIndex);
  // Metres still to go to the object's reach, negative inside it.
  void ShowDistance(double remainingInMeters);

  // Shows the outline on a visited object; runs after the row has been filled.
  void Start() override;

 private:
  void ShowIcon(int birdId);
  void ShowDistanceText(const std::string& language);

  std::optional<double> remainingInMeters_;
};

}  // namespace glendrow::screens
