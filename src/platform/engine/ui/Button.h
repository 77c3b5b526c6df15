#pragma once
// A tappable widget: a tap on it (or on anything inside it that does not handle taps itself)
// calls the onClick listeners in the order they were added, while the button is interactable.

#include "platform/engine/ui/PointerHandlers.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/ui/UiEvent.h"

namespace glendrow::platform {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<> onClick;

  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace glendrow::platform
