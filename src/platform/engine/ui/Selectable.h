#pragma once
// Base of the widgets a finger operates (buttons, sliders): the interactable flag, which a
// non-interactable canvas group above the widget also turns off, and an optional tint of the
// target graphic while the widget cannot be used.

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"

namespace glendrow::platform {

class Graphic;

class Selectable : public Component {
 public:
  bool interactable = true;
  // The graphic tinted while not interactable; a scene setting.
  Graphic* targetGraphic = nullptr;
  // Multiplied into the target graphic's colour while not interactable; no tint when unset.
  std::optional<Color> disabledTint;

  // Whether a finger can use the widget now: own flag, canvas groups and enabled state.
  bool IsInteractable() const;

  void LateUpdate() override;
  void OnDisable() override;

 private:
  void ApplyTint(bool tinted);

  bool tinted_ = false;
  Color untintedColor_;
};

}  // namespace glendrow::platform
