#pragma once
// Whether a scripted tap on an object can reach it now, and if not, why: the object whose click
// handlers would take the tap (the object itself or the nearest one above it), whether that
// control can be used (not interactable, or its panel locked while a transition plays), and
// whether its centre on screen is covered by something that would take the tap instead. Checked
// after the frame's layout, so a pop-up shown in this very frame is seen where it will be drawn.

#include <optional>
#include <string>

#include "platform/engine/Geometry.h"

namespace glendrow::platform {
class EventSystem;
class GameObject;
}  // namespace glendrow::platform

namespace glendrow::app {

struct TapAim {
  platform::Vector2 centre;                 // screen pixels
  platform::GameObject* handler = nullptr;  // the object whose click handlers take the tap
};

class TapCheck {
 public:
  // Empty when a tap at the target's centre reaches its handler; else what stands in the way.
  static std::string Aim(platform::GameObject& target, const platform::EventSystem& events, TapAim& aim);
  // Where the object is drawn on screen (pixels, y down): a UI object's rectangle, or a sprite of
  // the 2D world as the main camera shows it; nothing for any other object.
  static std::optional<platform::Vector2> ScreenCentre(const platform::GameObject& object);
  // Empty when the handler's control can be used now; else why not.
  static std::string WhyNotUsable(const platform::GameObject& handler);
};

}  // namespace glendrow::app
