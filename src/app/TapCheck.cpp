/*
 * Decides whether a tap could land, by walking up the object tree for a handler, asking that
 * handler's control about its state, and then letting the event system raycast at the target's
 * centre. Aim runs these steps in that order and stops at the first obstacle, so its message names
 * only that one. Throughout, an empty string means that nothing is in the way.
 */
#include "app/TapCheck.h"

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/PointerHandlers.h"
#include "platform/engine/ui/Selectable.h"
#include "platform/engine/world2d/Camera.h"
#include "platform/engine/world2d/SpriteRenderer.h"

namespace glendrow::app {
namespace {

using platform::GameObject;

// The search begins at the object itself, so the nearest handler wins. An inactive or disabled
// handler is passed over and the walk goes on to the parent. A null object gives null.
GameObject* ClickHandlerOf(GameObject* object) {
  for (GameObject* o = object; o; o = o->parent())
    for (const auto& component : o->components())
      if (dynamic_cast<platform::PointerClickHandler*>(component.get()) && component->isActiveAndEnabled())
        return o;
  return nullptr;
}

// The transition that holds the object's panel: a state still playing on an animator above it.
const platform::Animator* PlayingAbove(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* animator = o->GetComponent<platform::Animator>();
        animator && animator->isActiveAndEnabled() && animator->isPlaying())
      return animator;
  return nullptr;
}

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

std::optional<platform::Vector2> TapCheck::ScreenCentre(const GameObject& object) {
  if (const auto* rect = object.rectTransform())
    return platform::Canvas::WorldToScreen(rect->worldRect().center());
  const auto* sprite = object.GetComponent<platform::SpriteRenderer>();
  const platform::Camera* camera = platform::Camera::main();
  if (!sprite || !sprite->sprite || !camera) return std::nullopt;
  const platform::Vector2 centre = sprite->bounds().center();
  const platform::Vector3 up = camera->WorldToScreenPoint({centre.x, centre.y, 0});
  return platform::Canvas::WorldToScreen({up.x, up.y});  // the camera's screen space is y up, as the canvas's
}

std::string TapCheck::WhyNotUsable(const GameObject& handler) {
  const auto* control = handler.GetComponent<platform::Selectable>();
  // A handler without a Selectable has no state that could lock it, so it counts as usable.
  if (!control || control->IsInteractable()) return {};
  // The control's own flag comes first because it is the most specific cause; the checks after it
  // look for reasons above the control.
  if (!control->interactable) return "it is not interactable";
  if (const platform::Animator* animator = PlayingAbove(handler))
    return "it is mid-transition (" + Quoted(animator->currentStateName()) + " is playing)";
  if (!platform::CanvasGroup::Interactable(handler)) return "its panel takes no taps now";
  return "it is not interactable";
}

std::string TapCheck::Aim(GameObject& target, const platform::EventSystem& events, TapAim& aim) {
  aim.handler = ClickHandlerOf(&target);
  if (!aim.handler) return "nothing at the object takes taps";
  if (std::string why = WhyNotUsable(*aim.handler); !why.empty()) return why;
  aim.centre = ScreenCentre(target).value_or(platform::Vector2{});
  GameObject* hit = events.Raycast(aim.centre);
  // Handlers are compared, not objects: the ray may stop at a child of the button or at its face,
  // and both resolve to the same handler.
  if (hit && ClickHandlerOf(hit) == aim.handler) return {};
  return "its centre (" + std::to_string(int(aim.centre.x)) + ", " + std::to_string(int(aim.centre.y)) +
         ") is covered by " + (hit ? Quoted(hit->path()) : std::string("nothing that takes taps"));
}

}  // namespace glendrow::app
