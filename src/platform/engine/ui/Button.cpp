/*
 * Checks interactability when the click arrives, then passes it to onClick.
 */
#include "platform/engine/ui/Button.h"

namespace glendrow::platform {

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace glendrow::platform
