#pragma once
// Turns the loaded scenes into the frame's draw list, in the Render phase: the 2D world through
// the main camera first (sprites by sorting order, then creation order), then every active root
// canvas by sortingOrder (stable), its graphics in hierarchy order. Inactive objects and disabled
// graphics are skipped; rect masks clip their subtrees and canvas groups fade them.

namespace glendrow::platform {

class GameObject;
struct DrawList;
class UiDrawContext;

class UiDrawListBuilder {
 public:
  static void Build(DrawList& list);

 private:
  static void BuildWorld(DrawList& list);
  static void BuildCanvases(DrawList& list);
  static void DrawTree(const GameObject& object, UiDrawContext& context);
};

}  // namespace glendrow::platform
