#pragma once
// Makes the back key (Escape, the phone's back, a script's `back`) press a button on screen: the
// screen frame's back button, or a pop-up's closing button while the pop-up is shown. The press
// is the button's own, so the key does exactly what a tap does, and nothing while the button
// cannot be used (hidden, not interactable, mid-transition).

#include "platform/engine/Component.h"
#include "widgets/BackHandler.h"

namespace glendrow::platform {
class Button;
}

namespace glendrow::widgets {

class BackKey : public platform::Component, public BackHandler {
 public:
  explicit BackKey(platform::Button& button) : button_(button) {}

  void OnBack() override;

 private:
  platform::Button& button_;
};

}  // namespace glendrow::widgets
