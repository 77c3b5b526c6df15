/*
 * Forwards a back press to the button's own click listeners.
 */
#include "widgets/BackKey.h"

#include "platform/engine/ui/Button.h"

namespace glendrow::widgets {

void BackKey::OnBack() {
  if (button_.IsInteractable()) button_.onClick.Invoke();
}

}  // namespace glendrow::widgets
