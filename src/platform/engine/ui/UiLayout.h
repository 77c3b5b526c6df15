#pragma once
// The layout pass, run in the Layout phase of every frame: every root canvas is fitted to the
// screen, then its active tree is laid out one axis at a time, widths first so that wrapped
// texts know their width before heights are asked for. Per axis the layout sizes are gathered
// bottom-up (children before their parent) and the rects are set top-down (an object's fitters,
// then its group, then its children).

namespace glendrow::platform {

class GameObject;

class UiLayout {
 public:
  static void Run();
  // Lays out one subtree (a canvas's, or any UI object's).
  static void LayoutTree(GameObject& root);

 private:
  static void GatherSizes(GameObject& object, int axis);
  static void SetRects(GameObject& object, int axis);
};

}  // namespace glendrow::platform
