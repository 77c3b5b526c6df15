/*
 * Steps to the neighbouring page through LerpToPage and then shows or hides each arrow by
 * _currentPage, which is why both checks come after the step.
 */
#include "widgets/ScrollSnapRect.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Image.h"

namespace glendrow::widgets {
namespace {

void ShowIcon(platform::Image* icon, const std::shared_ptr<platform::Sprite>& picture) {
  if (!icon) return;
  icon->sprite = picture;
  icon->SetNativeSize();
}

platform::Image* IconAt(const std::vector<platform::Image*>& icons, int index) {
  return index >= 0 && index < int(icons.size()) ? icons[index] : nullptr;
}

}  // namespace

void ScrollSnapRect::SetPageSelection(int index) {
  // Asking for the page already marked changes nothing; a negative previous index means that there
  // is no icon to turn back.
  if (index == _previousPageSelectionIndex) return;
  if (_previousPageSelectionIndex >= 0)
    ShowIcon(IconAt(_pageSelectionImages, _previousPageSelectionIndex), unselectedPage);
  ShowIcon(IconAt(_pageSelectionImages, index), selectedPage);
  _previousPageSelectionIndex = index;
}

int ScrollSnapRect::PageInRange(int index) const {
  // Needs at least one page, since std::clamp requires its upper bound, size - 1, not to be below
  // 0. With three pages, 3 becomes 2 and -1 becomes 0.
  return std::clamp(index, 0, int(_pagePositions.size()) - 1);
}

void ScrollSnapRect::NextScreen() {
  LerpToPage(_currentPage + 1);
  CheckIfPhotoLastInList();
  CheckIfPhotoFirstInList();
}

void ScrollSnapRect::PreviousScreen() {
  LerpToPage(_currentPage - 1);
  CheckIfPhotoLastInList();
  CheckIfPhotoFirstInList();
}

void ScrollSnapRect::CheckIfPhotoLastInList() {
  if (nextPhoto) nextPhoto->SetActive(_currentPage != int(_pagePositions.size()) - 1);
}

void ScrollSnapRect::CheckIfPhotoFirstInList() {
  if (previousPhoto) previousPhoto->SetActive(_currentPage != 0);
}

void ScrollSnapRect::CheckButtons() {
  CheckIfPhotoLastInList();
  CheckIfPhotoFirstInList();
}

void ScrollSnapRect::FinishSetUp() {
  CheckButtons();
}

}  // namespace glendrow::widgets
