#pragma once
// Flat fills and text labels in the shared look. Every piece is a UI object under `parent`,
// stretched over it until the caller places it.

#include <string>

#include "platform/engine/Geometry.h"
#include "screens/common/Caption.h"

namespace glendrow::platform {
class GameObject;
class Image;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class Labels {
 public:
  // A flat colour over the whole of the parent (a background, a dimmed backdrop, a band).
  static platform::Image& CreateFill(platform::GameObject& parent, const std::string& name,
                                     platform::Color color);
  // A label with text the controller sets (or keeps).
  static platform::Text& Create(platform::GameObject& parent, const std::string& name,
                                const std::string& text, float fontSize, platform::Color color);
  // A label that shows the caption in the current language and follows a switch.
  static platform::Text& CreateLocalised(platform::GameObject& parent, const std::string& name,
                                         const Caption& caption, float fontSize, platform::Color color);
  // Centred both ways, and no target for taps (a label on a button or a row).
  static void Centre(platform::Text& label);
};

}  // namespace glendrow::screens
