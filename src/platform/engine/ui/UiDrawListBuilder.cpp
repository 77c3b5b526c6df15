/*
 * Rebuilds the whole draw list from the current scene objects. The order of the commands is the
 * painting order, so the world goes in before the canvases and a parent before its children.
 * Canvases are walked recursively with one shared UiDrawContext, which carries the clip down the
 * tree and receives each object's alpha before its graphics add their commands.
 */
#include "platform/engine/ui/UiDrawListBuilder.h"

#include <algorithm>

#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Graphic.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/UiDrawContext.h"
#include "platform/engine/world2d/Camera.h"
#include "platform/engine/world2d/SpriteRenderer.h"

namespace glendrow::platform {

void UiDrawListBuilder::Build(DrawList& list) {
  const Vector2 screen = Canvas::screenSize();
  // The size must be set before BuildWorld, because SpriteRenderer::Draw reads it from the list to
  // place and cut sprites.
  list.screenWidth = static_cast<int>(screen.x);
  list.screenHeight = static_cast<int>(screen.y);
  list.commands.clear();
  BuildWorld(list);
  BuildCanvases(list);
}

void UiDrawListBuilder::BuildWorld(DrawList& list) {
  const Camera* camera = Camera::main();
  if (!camera) return;
  // Without a main camera this is not reached, and the list keeps the background it came with.
  list.background = camera->backgroundColor;
  auto sprites = FindObjectsOfType<SpriteRenderer>();
  std::stable_sort(sprites.begin(), sprites.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
    return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                              : a->creationIndex() < b->creationIndex();
  });
  for (const SpriteRenderer* sprite : sprites)
    if (sprite->enabled()) sprite->Draw(*camera, list);
}

void UiDrawListBuilder::BuildCanvases(DrawList& list) {
  std::vector<Canvas*> roots;
  for (Canvas* canvas : FindObjectsOfType<Canvas>()) {
    const GameObject* parent = canvas->gameObject().parent();
    // A canvas below another canvas is no root: DrawTree reaches it through its ancestor, and
    // listing it here too would draw it twice.
    if (canvas->enabled() && (!parent || !parent->GetComponentInParent<Canvas>())) roots.push_back(canvas);
  }
  std::stable_sort(roots.begin(), roots.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  UiDrawContext context(list);
  for (const Canvas* canvas : roots) DrawTree(canvas->gameObject(), context);
}

void UiDrawListBuilder::DrawTree(const GameObject& object, UiDrawContext& context) {
  const auto* mask = object.GetComponent<RectMask2D>();
  const bool clips = mask && mask->enabled();
  if (clips) context.PushClip(UiDrawContext::WorldRectToScreen(mask->worldRect()));
  // An empty clip hides the whole subtree, so neither its graphics nor its children are visited.
  // The pop below still has to run to balance the push.
  if (!context.clippedAway()) {
    // The value replaces the previous object's alpha instead of multiplying it, so nothing needs
    // restoring after a child returns.
    context.SetAlpha(CanvasGroup::EffectiveAlpha(object));
    for (const auto& component : object.components())
      if (auto* graphic = ComponentCast<const Graphic>(component.get()); graphic && graphic->enabled())
        graphic->Populate(context);
    for (const GameObject* child : object.transform().children())
      if (child->activeSelf()) DrawTree(*child, context);
  }
  if (clips) context.PopClip();
}

}  // namespace glendrow::platform
