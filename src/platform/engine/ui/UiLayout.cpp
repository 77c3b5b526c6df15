/*
 * Computes the rects of all UI objects under each root canvas. Every axis takes two walks over the
 * tree, first GatherSizes and then SetRects, and the second relies on what the first collected.
 * Inactive children are skipped together with everything below them.
 */
#include "platform/engine/ui/UiLayout.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/LayoutController.h"
#include "platform/engine/ui/LayoutSource.h"

namespace glendrow::platform {
namespace {

bool IsRootCanvas(const Canvas& canvas) {
  const GameObject* parent = canvas.gameObject().parent();
  return !parent || !parent->GetComponentInParent<Canvas>();
}

template <class T, class F>
void ForEachEnabled(const GameObject& object, F f) {
  for (const auto& component : object.components())
    if (auto* t = ComponentCast<T>(component.get()); t && component->isActiveAndEnabled()) f(*t);
}

}  // namespace

void UiLayout::Run() {
  for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
    if (!IsRootCanvas(*canvas)) continue;
    // The canvas gets its own size first, since the rects below it are set from the top down.
    canvas->FitToScreen();
    LayoutTree(canvas->gameObject());
  }
}

void UiLayout::LayoutTree(GameObject& root) {
  for (int axis = 0; axis < 2; ++axis) {
    GatherSizes(root, axis);
    SetRects(root, axis);
  }
}

void UiLayout::GatherSizes(GameObject& object, int axis) {
  for (GameObject* child : object.transform().children())
    if (child->activeSelf()) GatherSizes(*child, axis);
  // Runs after the recursion, so a source can build on sizes its children have already worked out
  // for this axis.
  ForEachEnabled<LayoutSource>(object, [axis](LayoutSource& s) { s.CalculateLayoutInput(axis); });
}

void UiLayout::SetRects(GameObject& object, int axis) {
  // Two passes make the result independent of component order: the object's own rect is settled
  // before a group shares it out among the children.
  ForEachEnabled<LayoutController>(object, [axis](LayoutController& c) {
    if (c.controlsSelf()) c.SetLayout(axis);
  });
  ForEachEnabled<LayoutController>(object, [axis](LayoutController& c) {
    if (!c.controlsSelf()) c.SetLayout(axis);
  });
  for (GameObject* child : object.transform().children())
    if (child->activeSelf()) SetRects(*child, axis);
}

}  // namespace glendrow::platform
