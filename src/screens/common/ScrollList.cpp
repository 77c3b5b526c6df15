/*
 * Builds the object tree of a scrolling list, root over viewport over content, and returns plain
 * pointers to its parts. The layout kind is passed to each step, so pivot, anchors, layout group,
 * fitted side and scroll axis all agree on one direction. ResetScroll works from the pointers it
 * is given, so it also serves a list that Create did not build.
 */
#include "screens/common/ScrollList.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "widgets/ScrollFit.h"

namespace glendrow::screens {
namespace {

using platform::ContentSizeFitter;
using platform::GameObject;
using Kind = ListLayout::Kind;

// Where the content starts: the top edge for columns and grids, the left edge for a strip.
platform::Vector2 LeadingPivot(Kind kind) {
  return kind == Kind::Horizontal ? platform::Vector2{0, 0.5f} : platform::Vector2{0.5f, 1};
}

void AnchorContent(platform::RectTransform& content, Kind kind) {
  // The anchors meet on the scrolling axis and span the viewport on the other, so a strip is as
  // tall as the viewport while a column or grid is as wide.
  if (kind == Kind::Horizontal)
    content.SetAnchors({0, 0}, {0, 1});
  else
    content.SetAnchors({0, 1}, {1, 1});
  content.SetPivot(LeadingPivot(kind));
  content.SetAnchoredPosition({0, 0});
  content.SetSizeDelta({0, 0});
}

void ArrangeContent(GameObject& content, const ListLayout& layout) {
  // The fitter drives the scrolling side alone; the other side comes from the anchors, which is
  // why the strip returns before verticalFit is set.
  auto& fitter = content.AddComponent<ContentSizeFitter>();
  if (layout.kind == Kind::Horizontal) {
    auto& row = content.AddComponent<platform::HorizontalLayoutGroup>();
    row.spacing = layout.spacing;
    row.childForceExpandWidth = false;
    fitter.horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    return;
  }
  if (layout.kind == Kind::Grid) {
    auto& grid = content.AddComponent<platform::GridLayoutGroup>();
    grid.cellSize = layout.cellSize;
    grid.spacing = {layout.spacing, layout.spacing};
    grid.constraint = platform::GridLayoutGroup::Constraint::FixedColumnCount;
    // The column count is fixed, so more tiles mean more rows: 7 tiles in 3 columns take 3 rows,
    // and with cells 200 high and spacing 30 the content is 3 * 200 + 2 * 30 = 660 high.
    grid.constraintCount = layout.columns;
    grid.childAlignment = platform::TextAnchor::UpperCenter;
  } else {
    auto& column = content.AddComponent<platform::VerticalLayoutGroup>();
    column.spacing = layout.spacing;
    column.childForceExpandHeight = false;
  }
  fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
}

}  // namespace

ScrollList ScrollList::Create(GameObject& parent, const std::string& name, Insets area,
                              const ListLayout& layout) {
  ScrollList list;
  list.root = &GameObject::CreateUI(name, &parent);
  Layout::Stretch(*list.root, area);
  // A clear face so that a drag that starts between rows still moves the list.
  list.root->AddComponent<platform::Image>().SetColor(platform::Color::Clear());

  list.viewport = &GameObject::CreateUI("Viewport", list.root);
  // The content's position is measured from this pivot, so it must lie on the same edge as the
  // content's own.
  list.viewport->rectTransform()->SetPivot(LeadingPivot(layout.kind));
  list.viewport->rectTransform()->Stretch();
  list.viewport->AddComponent<platform::RectMask2D>();

  list.content = &GameObject::CreateUI("Content", list.viewport);
  AnchorContent(*list.content->rectTransform(), layout.kind);
  ArrangeContent(*list.content, layout);

  list.scroll = &list.root->AddComponent<platform::ScrollRect>();
  list.scroll->content = list.content->rectTransform();
  list.scroll->viewport = list.viewport->rectTransform();
  list.scroll->horizontal = layout.kind == Kind::Horizontal;
  list.scroll->vertical = layout.kind != Kind::Horizontal;
  return list;
}

void ScrollList::ResetScroll(platform::Component& owner, platform::ScrollRect* scroll, GameObject* content) {
  platform::RectTransform* rect = content ? content->rectTransform() : nullptr;
  if (!scroll || !rect) return;
  // Horizontal needs that axis on and the other off; a scroll view with both or neither is treated
  // as vertical.
  const auto axis = scroll->horizontal && !scroll->vertical ? widgets::ScrollAxis::Horizontal
                                                            : widgets::ScrollAxis::Vertical;
  widgets::ScrollFit::ResetScroll(owner, *scroll, *rect, axis);
}

}  // namespace glendrow::screens
