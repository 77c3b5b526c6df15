#pragma once
// A pager for a scroll view: the content's children are pages one scroller-size apart; a drag
// that ends settles on the nearest page by a glide, a short quick drag steps one page on or back,
// and optional buttons step too. Steps past either end wrap around. Attach it beside the
// ScrollRect (same object, same rectangle), with the content and its pages centre-anchored. It
// counts the pages when it comes up; a scene that adds pages later calls RecountPages.
//
// ScrollSnapRect, the photo gallery's pager, changes a few steps through the virtual hooks below.

#include <limits>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/ui/PointerHandlers.h"

namespace glendrow::platform {
class GameObject;
class Image;
class RectTransform;
class ScrollRect;
class Sprite;
class Transform;
}  // namespace glendrow::platform

namespace glendrow::widgets {

class DragSnapper : public platform::Component,
                    public platform::BeginDragHandler,
                    public platform::DragHandler,
                    public platform::EndDragHandler {
 public:
  // Scene settings.
  int startingPage = 0;
  float fastSwipeThresholdTime = 0.3f;  // real seconds
  int fastSwipeThresholdDistance = 100;
  float decelerationRate = 10;
  platform::GameObject* prevButton = nullptr;
  platform::GameObject* nextButton = nullptr;
  std::shared_ptr<platform::Sprite> unselectedPage;
  std::shared_ptr<platform::Sprite> selectedPage;
  platform::Transform* pageSelectionIcons = nullptr;

  void Start() override;
  void Update() override;
  void OnBeginDrag(platform::PointerEventData& data) override;
  void OnDrag(platform::PointerEventData& data) override;
  void OnEndDrag(platform::PointerEventData& data) override;

  void SetPagePositions();
  void SetPage(int index);
  void LerpToPage(int index);
  void InitPageSelection();
  virtual void SetPageSelection(int index);
  int GetNearestPage() const;
  // Lays the pages out again after some were added, keeping the current page where it is shown.
  void RecountPages();

  // What the pager holds, for scenes that follow it and for tests.
  int pageCount() const { return _pageCount; }
  int currentPage() const { return _currentPage; }
  bool horizontal() const { return _horizontal; }
  bool gliding() const { return _lerp; }
  bool showsPageSelection() const { return _showPageSelection; }
  int markedPage() const { return _previousPageSelectionIndex; }
  int fastSwipeMaxLimit() const { return _fastSwipeThresholdMaxLimit; }
  const std::vector<platform::Vector2>& pagePositions() const { return _pagePositions; }

 protected:
  // The index a glide may go to: wrapped around here.
  virtual int PageInRange(int index) const;
  // A button press or a fast swipe, one page on or back.
  virtual void StepForward() { LerpToPage(_currentPage + 1); }
  virtual void StepBack() { LerpToPage(_currentPage - 1); }
  // Whether set-up marks the starting page in the indicators.
  virtual bool MarksStartingPage() const { return true; }
  // The last step of set-up.
  virtual void FinishSetUp() {}
  platform::Vector2 ContentPosition() const;
  void SetContentPosition(platform::Vector2 position);

  int _fastSwipeThresholdMaxLimit = 0;
  platform::ScrollRect* _scrollRectComponent = nullptr;
  platform::RectTransform* _scrollRectRect = nullptr;
  platform::RectTransform* _container = nullptr;
  bool _horizontal = false;
  int _pageCount = 0;
  int _currentPage = 0;
  bool _lerp = false;
  platform::Vector2 _lerpTo;
  std::vector<platform::Vector2> _pagePositions;
  bool _dragging = false;
  float _timeStamp = 0;
  platform::Vector2 _startPosition;
  bool _showPageSelection = false;
  int _previousPageSelectionIndex = 0;
  std::vector<platform::Image*> _pageSelectionImages;

 private:
  void ChooseDirection();
  void WireButtons();
};

}  // namespace glendrow::widgets
