#pragma once
// A scrolling list in an area of its parent: a clipped viewport and a content (the list's
// `...ItemParent`) whose zero position is the viewport's leading edge and which grows with its
// rows. Three layouts: a vertical column of rows, a horizontal strip of tiles, and a grid of
// tiles in a fixed number of columns that grows downwards. ResetScroll is the scroll-fit check
// every list screen runs after filling (widgets/ScrollFit.h), on the list's own axis.

#include <string>

#include "platform/engine/Geometry.h"
#include "screens/common/Layout.h"

namespace glendrow::platform {
class Component;
class GameObject;
class ScrollRect;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct ListLayout {
  enum class Kind { Vertical, Horizontal, Grid };
  Kind kind = Kind::Vertical;
  platform::Vector2 cellSize;  // grid tiles
  int columns = 1;             // grid columns
  float spacing = 30;

  static ListLayout Vertical() { return {}; }
  static ListLayout Horizontal() { return {Kind::Horizontal}; }
  static ListLayout Grid(int columns, platform::Vector2 cellSize) { return {Kind::Grid, cellSize, columns}; }
};

struct ScrollList {
  platform::GameObject* root = nullptr;
  platform::ScrollRect* scroll = nullptr;
  platform::GameObject* viewport = nullptr;
  platform::GameObject* content = nullptr;

  static ScrollList Create(platform::GameObject& parent, const std::string& name, Insets area,
                           const ListLayout& layout = ListLayout::Vertical());

  // Content back to position zero, and at the end of the frame the scroll view enabled exactly
  // when the content does not fit (on the scroll view's axis), as `owner`'s task "DisableScroll".
  // Nothing happens for a list the scene did not wire (the screen's wiring check reports it).
  static void ResetScroll(platform::Component& owner, platform::ScrollRect* scroll,
                          platform::GameObject* content);
};

}  // namespace glendrow::screens
