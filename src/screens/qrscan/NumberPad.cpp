/*
 * Lays out a panel from top to bottom as a notice, a number field and four rows of keys, each
 * placed by its distance from the panel's top. Create works out where the keys begin and hands
 * that offset to CreateKeys, and PlaceKey turns it into a position for each key. The pad keeps no
 * digits itself: presses leave through the given callbacks, and the caller shows the result
 * through the returned text pointer.
 */
#include "screens/qrscan/NumberPad.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/Theme.h"

namespace glendrow::screens {
namespace {

constexpr float kNoticeHeight = 170;
constexpr float kKeyHeight = 150;
constexpr float kNumberHeight = kKeyHeight;
// Three keys a row and their gaps span the width inside the margins.
constexpr int kColumns = 3;
constexpr float kPadWidth = theme::kCanvasSize.x - 2 * theme::kMargin;
constexpr float kKeyWidth = (kPadWidth - (kColumns - 1) * theme::kGap) / kColumns;

// The key at `row` and `column` of the pad, rows counted from the top of the keys.
void PlaceKey(platform::GameObject& key, int row, int column, float keysTop) {
  const float x = theme::kMargin + column * (kKeyWidth + theme::kGap);
  // Negative because y runs up from the top anchor. Row 2 starts 300 units and two gaps below
  // `keysTop`.
  const float y = -(keysTop + row * (kKeyHeight + theme::kGap));
  Layout::Place(key, {0, 1}, {x, y}, {kKeyWidth, kKeyHeight});
}

void CreateKeys(platform::GameObject& root, const NumberPadKeys& keys, float keysTop) {
  // 1 2 3 / 4 5 6 / 7 8 9 / erase 0 check-in, as on a phone's dial pad.
  for (int digit = 1; digit <= 9; ++digit) {
    const std::string text = std::to_string(digit);
    // The callback and the digit are captured by value, because a press comes long after `keys`
    // and the loop variable are gone.
    platform::Button& key = Buttons::Create(
        root, "Digit" + text, {text, text}, [onDigit = keys.onDigit, digit] { onDigit(digit); },
        ButtonStyle::Secondary);
    // Digit 6 gives 5 / 3 = 1 and 5 % 3 = 2, so the second row's last key.
    PlaceKey(key.gameObject(), (digit - 1) / kColumns, (digit - 1) % kColumns, keysTop);
  }
  platform::Button& erase =
      Buttons::Create(root, "EraseButton", {"Trinti", "Erase"}, keys.onErase, ButtonStyle::Secondary);
  PlaceKey(erase.gameObject(), 3, 0, keysTop);
  // Zero stays out of the loop because its formula would put it at column -1.
  platform::Button& zero = Buttons::Create(
      root, "Digit0", {"0", "0"}, [onDigit = keys.onDigit] { onDigit(0); }, ButtonStyle::Secondary);
  PlaceKey(zero.gameObject(), 3, 1, keysTop);
  platform::Button& checkIn =
      Buttons::Create(root, "CheckInButton", {"Patvirtinti", "Check in"}, keys.onCheckIn);
  PlaceKey(checkIn.gameObject(), 3, 2, keysTop);
}

}  // namespace

NumberPad NumberPad::Create(platform::GameObject& parent, float top, float bottom,
                            const NumberPadKeys& keys) {
  platform::Image& face = Labels::CreateFill(parent, "NumberEntry", theme::kForest);
  platform::GameObject& root = face.gameObject();
  Layout::Stretch(root, {0, bottom, 0, top});
  platform::Text& notice =
      Labels::CreateLocalised(root, "Notice",
                              {"Kamera nepasiekiama. Įveskite plakate nurodytą objekto numerį (Object ID).",
                               "No camera available. Type the number printed on the poster (Object ID)."},
                              theme::kBodySize, theme::kParchment);
  notice.alignH = platform::TextAlignH::Center;
  notice.SetRaycastTarget(false);
  Layout::Place(notice.gameObject(), {0.5f, 1}, {0, -theme::kGap}, {kPadWidth, kNoticeHeight});
  platform::Image& field = Labels::CreateFill(root, "NumberField", theme::kParchment);
  field.SetRaycastTarget(false);
  // One gap above the notice and one between it and the field.
  const float fieldTop = 2 * theme::kGap + kNoticeHeight;
  Layout::Place(field.gameObject(), {0.5f, 1}, {0, -fieldTop}, {kPadWidth, kNumberHeight});
  platform::Text& number = Labels::Create(root, "Number", "", theme::kTitleSize, theme::kInk);
  Labels::Centre(number);
  // The same rectangle as the field, and created after it, so the digits are drawn on top.
  Layout::Place(number.gameObject(), {0.5f, 1}, {0, -fieldTop}, {kPadWidth, kNumberHeight});
  CreateKeys(root, keys, fieldTop + kNumberHeight + theme::kGap);
  root.SetActive(false);
  // Plain pointers into the scene's objects: they own nothing and are good only while the panel
  // exists.
  return {&root, &number};
}

}  // namespace glendrow::screens
