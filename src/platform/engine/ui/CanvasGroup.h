#pragma once
// Alpha and pointer rules for a whole subtree: alphas multiply down the hierarchy; a group that
// is not interactable or does not block raycasts turns that off for everything below it.

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace glendrow::platform {

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // The product of the alphas of the active groups on the object and its ancestors.
  static float EffectiveAlpha(const GameObject& object) {
    float a = 1;
    for (const GameObject* o = &object; o; o = o->parent())
      if (auto* g = o->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
        a *= g->alpha;
        if (g->ignoreParentGroups) break;
      }
    return a;
  }
  static bool Interactable(const GameObject& object) {
    return Every(object, [](const CanvasGroup& g) { return g.interactable; });
  }
  static bool BlocksRaycasts(const GameObject& object) {
    return Every(object, [](const CanvasGroup& g) { return g.blocksRaycasts; });
  }

 private:
  template <class F>
  static bool Every(const GameObject& object, F test) {
    for (const GameObject* o = &object; o; o = o->parent())
      if (auto* g = o->GetComponent<CanvasGroup>(); g && g->isActiveAndEnabled()) {
        if (!test(*g)) return false;
        if (g->ignoreParentGroups) break;
      }
    return true;
  }
};

}  // namespace glendrow::platform
