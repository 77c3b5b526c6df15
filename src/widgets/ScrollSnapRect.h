#pragma once
// The photo gallery's pager: DragSnapper with its current page public, steps that stop at the
// first and last page instead of wrapping, indicator icons that show which page is current, and
// two photo arrows hidden at the ends. The arrows follow the steps it makes itself; a slow drag
// that settles elsewhere leaves them to CheckButtons, which the scene calls.

#include "widgets/DragSnapper.h"

namespace glendrow::widgets {

class ScrollSnapRect : public DragSnapper {
 public:
  // Scene settings, besides the pager's own.
  platform::GameObject* previousPhoto = nullptr;
  platform::GameObject* nextPhoto = nullptr;

  using DragSnapper::_currentPage;

  void SetPageSelection(int index) override;
  void NextScreen();
  void PreviousScreen();
  void CheckIfPhotoLastInList();
  void CheckIfPhotoFirstInList();
  void CheckButtons();

 protected:
  int PageInRange(int index) const override;
  void StepForward() override { NextScreen(); }
  void StepBack() override { PreviousScreen(); }
  bool MarksStartingPage() const override { return _showPageSelection; }
  void FinishSetUp() override;
};

}  // namespace glendrow::widgets
