/*
 * Joins the widget's own flag, its enabled state and its canvas groups into one answer, which
 * LateUpdate turns into a tint that OnDisable takes off again.
 */
#include "platform/engine/ui/Selectable.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"

namespace glendrow::platform {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::Interactable(gameObject());
}

// The tint follows the state once per frame, after the frame's code has changed it.
void Selectable::LateUpdate() {
  ApplyTint(disabledTint && !IsInteractable());
}

void Selectable::OnDisable() {
  ApplyTint(false);
}

void Selectable::ApplyTint(bool tinted) {
  // A repeated call with the same state must stop here, or the tinted colour would be saved as the
  // untinted one.
  if (!targetGraphic || tinted == tinted_) return;
  tinted_ = tinted;
  if (tinted) {
    untintedColor_ = targetGraphic->color();
    const Color t = *disabledTint;
    const Color c = untintedColor_;
    targetGraphic->SetColor({c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a});
  } else {
    targetGraphic->SetColor(untintedColor_);
  }
}

}  // namespace glendrow::platform
