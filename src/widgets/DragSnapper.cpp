/*
 * Lays pages out in a strip and moves the strip so that one page sits in the view. Start builds
 * the layout and the table of content positions that the rest works from. A finished drag or a
 * button picks a target page in that table, and Update then glides the content there. _currentPage
 * changes as soon as a glide begins, not when it lands, so a step pressed mid-glide counts on from
 * the target.
 */
#include "widgets/DragSnapper.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/ScrollRect.h"

namespace glendrow::widgets {
namespace {

using platform::Vector2;

float SquaredDistance(Vector2 a, Vector2 b) {
  const Vector2 d = a - b;
  return d.x * d.x + d.y * d.y;
}

}  // namespace

void DragSnapper::Start() {
  _scrollRectComponent = GetComponent<platform::ScrollRect>();
  _scrollRectRect = rectTransform();
  _container = _scrollRectComponent ? _scrollRectComponent->content : nullptr;
  _pageCount = _container ? _container->childCount() : 0;
  // Order matters: the layout needs the direction, SetPage needs the positions, and
  // InitPageSelection clears the mark, so the starting page is marked after it.
  ChooseDirection();
  _lerp = false;
  SetPagePositions();
  SetPage(startingPage);
  InitPageSelection();
  if (MarksStartingPage()) SetPageSelection(startingPage);
  WireButtons();
  FinishSetUp();
}

void DragSnapper::ChooseDirection() {
  const bool h = _scrollRectComponent && _scrollRectComponent->horizontal;
  const bool v = _scrollRectComponent && _scrollRectComponent->vertical;
  if (h == v)
    platform::Log::Warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
  // Both axes on or both off fall back to horizontal; only vertical alone gives false.
  _horizontal = h || !v;
}

void DragSnapper::WireButtons() {
  if (nextButton)
    if (auto* button = nextButton->GetComponent<platform::Button>())
      button->onClick.AddListener([this] { StepForward(); });
  if (prevButton)
    if (auto* button = prevButton->GetComponent<platform::Button>())
      button->onClick.AddListener([this] { StepBack(); });
}

void DragSnapper::SetPagePositions() {
  if (!_container || !_scrollRectRect) return;
  const int n = _pageCount;
  const platform::Rect area = _scrollRectRect->rect();
  const int w = static_cast<int>(area.width), h = static_cast<int>(area.height);
  _fastSwipeThresholdMaxLimit = _horizontal ? w : h;
  _container->SetSizeDelta(_horizontal ? Vector2{float(n * w), 0} : Vector2{0, float(n * h)});
  _container->SetAnchoredPosition(_horizontal ? Vector2{float(n * w / 2), 0} : Vector2{0, float(n * h / 2)});
  _pagePositions.clear();
  for (int i = 0; i < n; ++i) {
    // Offsets from the strip's centre: three pages 100 wide sit at -100, 0 and 100. The vertical
    // form runs downwards, so page 0 is the highest.
    const Vector2 page = _horizontal ? Vector2{float(i * w + w / 2 - n * w / 2), 0}
                                     : Vector2{0, float(n * h / 2 - h / 2 - i * h)};
    if (auto* rect = _container->GetChild(i).gameObject().rectTransform()) rect->SetAnchoredPosition(page);
    // The content moves opposite to the page it brings into view, so the stored position is the
    // page's offset negated: 100, 0, -100 for those three.
    _pagePositions.push_back(Vector2{} - page);
  }
}

void DragSnapper::SetPage(int index) {
  if (_pagePositions.empty()) return;
  index = std::clamp(index, 0, int(_pagePositions.size()) - 1);
  SetContentPosition(_pagePositions[index]);
  _currentPage = index;
}

void DragSnapper::RecountPages() {
  if (!_container) return;  // not up yet: it counts at set-up
  // The layout is centred on the strip, so every page moves when one is added: keep the content
  // at the same offset from the current page, mid-glide or at rest.
  const bool placed = _currentPage < int(_pagePositions.size());
  // Going from three to four 100-wide pages moves page 1's position from 0 to 50; content at 10
  // keeps its offset of 10 and lands at 60.
  const Vector2 offset = placed ? ContentPosition() - _pagePositions[_currentPage] : Vector2{};
  _pageCount = _container->childCount();
  SetPagePositions();
  if (_pagePositions.empty()) return;
  _currentPage = std::clamp(_currentPage, 0, int(_pagePositions.size()) - 1);
  SetContentPosition(_pagePositions[_currentPage] + offset);
  // A running glide must aim at the page's new position, or it would end at the old layout's.
  if (_lerp) _lerpTo = _pagePositions[_currentPage];
}

int DragSnapper::PageInRange(int index) const {
  const int last = int(_pagePositions.size()) - 1;
  if (index > last) index = 0;
  if (index < 0) index = last;
  return index;
}

void DragSnapper::LerpToPage(int index) {
  if (_pagePositions.empty()) return;
  index = PageInRange(index);
  _lerpTo = _pagePositions[index];
  _currentPage = index;
  _lerp = true;
}

void DragSnapper::Update() {
  if (!_lerp) return;
  // Capped at 1 so that a long frame lands on the target instead of overshooting; at rate 10, a
  // 0.02 s frame covers a fifth of the way.
  const float t = std::min(decelerationRate * float(platform::Time::deltaTime()), 1.f);
  const Vector2 from = ContentPosition();
  const Vector2 now = from + (_lerpTo - from) * t;
  SetContentPosition(now);
  // Each step covers a share of the remaining distance, so within half a unit the content is put
  // exactly on the target to end the glide.
  if (SquaredDistance(now, _lerpTo) < 0.25f) {
    SetContentPosition(_lerpTo);
    _lerp = false;
    if (_scrollRectComponent) _scrollRectComponent->StopMovement();
  }
  if (_showPageSelection) SetPageSelection(GetNearestPage());
}

int DragSnapper::GetNearestPage() const {
  const Vector2 at = ContentPosition();
  int nearest = _currentPage;
  float best = std::numeric_limits<float>::max();
  for (int i = 0; i < int(_pagePositions.size()); ++i) {
    const float d = SquaredDistance(at, _pagePositions[i]);
    if (d < best) best = d, nearest = i;
  }
  return nearest;
}

void DragSnapper::OnBeginDrag(platform::PointerEventData&) {
  _dragging = false;
  // Ends any glide, so that Update does not pull the content against the drag.
  _lerp = false;
}

void DragSnapper::OnDrag(platform::PointerEventData&) {
  if (!_dragging) {
    _dragging = true;
    _timeStamp = float(platform::Time::realtimeSinceStartup());
    _startPosition = ContentPosition();
  } else if (_showPageSelection) {
    SetPageSelection(GetNearestPage());
  }
}

void DragSnapper::OnEndDrag(platform::PointerEventData&) {
  const Vector2 at = ContentPosition();
  // Positive means towards the next page: content moved left, or up when vertical.
  const float d = _horizontal ? _startPosition.x - at.x : at.y - _startPosition.y;
  const float held = float(platform::Time::realtimeSinceStartup()) - _timeStamp;
  // With the default thresholds, 120 units in 0.2 s steps a page even if the current one is still
  // nearest; a drag as long as the view settles on the nearest page instead.
  const bool fast = held < fastSwipeThresholdTime && std::fabs(d) > float(fastSwipeThresholdDistance) &&
                    std::fabs(d) < float(_fastSwipeThresholdMaxLimit);
  if (fast && d > 0)
    StepForward();
  else if (fast)
    StepBack();
  else
    LerpToPage(GetNearestPage());
  _dragging = false;
}

void DragSnapper::InitPageSelection() {
  _showPageSelection = unselectedPage && selectedPage;
  if (!_showPageSelection) return;
  if (!pageSelectionIcons || pageSelectionIcons->childCount() != _pageCount) {
    platform::Log::Warning("Different count of pages and selection icons - will not show page selection");
    _showPageSelection = false;
    return;
  }
  _previousPageSelectionIndex = -1;
  _pageSelectionImages.clear();
  for (int i = 0; i < pageSelectionIcons->childCount(); ++i) {
    auto* image = pageSelectionIcons->GetChild(i).gameObject().GetComponent<platform::Image>();
    if (!image)
      platform::Log::Warning("Page selection icon at position " + std::to_string(i) +
                             " is missing Image component");
    // Null entries are kept so that icon indexes match page indexes.
    _pageSelectionImages.push_back(image);
  }
}

void DragSnapper::SetPageSelection(int index) {
  if (index != _previousPageSelectionIndex) _previousPageSelectionIndex = index;
}

Vector2 DragSnapper::ContentPosition() const {
  return _container ? _container->anchoredPosition() : Vector2{};
}

void DragSnapper::SetContentPosition(Vector2 position) {
  if (_container) _container->SetAnchoredPosition(position);
}

}  // namespace glendrow::widgets
