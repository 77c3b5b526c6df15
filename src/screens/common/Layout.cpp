/*
 * Places rectangles and measures the canvas in units of the reference resolution. ColumnWidth and
 * Fits both rest on CanvasSize, which reads the screen size anew at each call.
 */
#include "screens/common/Layout.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"

namespace glendrow::screens {

void Layout::Place(platform::GameObject& object, platform::Vector2 anchor, platform::Vector2 position,
                   platform::Vector2 size) {
  auto* rt = object.rectTransform();
  rt->SetAnchors(anchor, anchor);
  // The anchor doubles as the pivot, so {1, 1} sets the object's top-right corner against its
  // parent's.
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
}

platform::Vector2 Layout::CanvasSize() {
  const platform::Vector2 screen = platform::Canvas::screenSize();
  const platform::Vector2 reference = platform::Canvas::kReferenceResolution;
  // The smaller ratio lets the whole reference area fit on the screen. With a reference of 1000 x
  // 2000, a 2000 x 2000 screen has scale 1 and a canvas 2000 wide.
  const float scale = std::min(screen.x / reference.x, screen.y / reference.y);
  return {screen.x / scale, screen.y / scale};
}

float Layout::ColumnWidth(int columns) {
  return std::min(CanvasSize().x, kMaxColumnWidth * static_cast<float>(columns));
}

bool Layout::Fits(int columns) {
  return CanvasSize().x >= platform::Canvas::kReferenceResolution.x * static_cast<float>(columns);
}

void Layout::Column(platform::GameObject& object, float width) {
  auto* rt = object.rectTransform();
  // The anchors span the parent's height, so a height of 0 below means as tall as the parent,
  // while the width is absolute.
  rt->SetAnchors({0.5f, 0}, {0.5f, 1});
  rt->SetPivot({0.5f, 0.5f});
  rt->SetAnchoredPosition({0, 0});
  rt->SetSizeDelta({width, 0});
}

void Layout::Stretch(platform::GameObject& object, Insets insets) {
  object.rectTransform()->Stretch(insets.left, insets.bottom, insets.right, insets.top);
}

}  // namespace glendrow::screens
