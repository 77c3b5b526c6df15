/*
 * Tests a point against the masks on the way from an object to the root; the first enabled one
 * that misses it decides.
 */
#include "platform/engine/ui/RectMask2D.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace glendrow::platform {

Rect RectMask2D::worldRect() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->worldRect() : Rect{};
}

// The walk starts at the object itself, so a mask also applies to graphics beside it.
bool RectMask2D::ClipsOut(const GameObject& object, Vector2 worldPoint) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* mask = o->GetComponent<RectMask2D>();
        mask && mask->isActiveAndEnabled() && !mask->Contains(worldPoint))
      return true;
  return false;
}

}  // namespace glendrow::platform
