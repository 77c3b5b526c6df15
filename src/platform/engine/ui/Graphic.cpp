#include "platform/engine/ui/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"

namespace glendrow::platform {

Canvas* Graphic::canvas() const {
  return gameObject().GetComponentInParent<Canvas>();
}

bool Graphic::Raycast(Vector2 worldPoint) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return false;
  // Test in local space so rotated and scaled graphics hit where they are drawn.
  return rt->rect().Contains(rt->InverseTransformPoint(worldPoint));
}

}  // namespace glendrow::platform
