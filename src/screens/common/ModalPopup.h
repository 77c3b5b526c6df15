#pragma once
// The parts of a modal pop-up made by UiFactory: the root to show and hide, the card, its message
// label and the row its buttons go in.

#include "platform/engine/GameObject.h"

namespace glendrow::platform {
class Text;
}

namespace glendrow::screens {

struct ModalPopup {
  platform::GameObject* root = nullptr;
  platform::GameObject* card = nullptr;
  platform::Text* message = nullptr;
  platform::GameObject* buttonRow = nullptr;
};

}  // namespace glendrow::screens
