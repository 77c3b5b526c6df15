#pragma once
// What enables the object screen's found button, a setting of the scene rather than of the screen:
// once the remaining distance is at most 0 it calls SetButtonInteractible, once for the visit; a
// tap on the found button while it cannot be used yet, or on the distance display, calls
// ShowErrorMessage (the too-far pop-up). It sits on the found button's object, beside the button,
// so it hears the same taps; the distance display calls TooFarTapped.

#include "platform/engine/Component.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace glendrow::platform {
class Button;
}

namespace glendrow::screens {

class ObjectScreenControls;

class FoundButtonEnabler : public platform::Component, public platform::PointerClickHandler {
 public:
  // Scene settings.
  ObjectScreenControls* controls = nullptr;
  platform::Button* startButton = nullptr;

  void Update() override;
  void OnPointerClick(platform::PointerEventData& data) override;
  // Shows the too-far pop-up while the found button cannot be used.
  void TooFarTapped();

 private:
  bool enabledButton_ = false;
};

}  // namespace glendrow::screens
