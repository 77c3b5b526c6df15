/*
 * Builds a list row in layers: the tappable face first, then the text lines, then the chevron and
 * the outline, since later siblings draw over earlier ones. The face belongs to the row object
 * itself, and the pieces laid over it give up raycasts so that taps are left to the button. Create
 * runs the helpers in that order and returns pointers to what they made; without a detail line the
 * detail pointer stays null.
 */
#include "screens/common/ListRow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/Outline.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/Labels.h"
#include "screens/common/Theme.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

// The text lines stop this far from the right edge; the chevron's inset is kGap + 10, which leaves
// 70 units for its glyph.
constexpr float kChevronRoom = theme::kGap + 80;

platform::Button& CreateFace(GameObject& row, float height) {
  row.rectTransform()->SetSizeDelta({0, height});
  platform::Button& button = Buttons::AddFace(row, theme::kPine);
  // A list's layout group reads these heights; with the minimum equal to the preferred one, a
  // crowded list cannot squeeze the row.
  auto& size = row.AddComponent<platform::LayoutElement>();
  size.minHeight = size.preferredHeight = height;
  return button;
}

platform::Text& CreateLine(GameObject& row, const std::string& name, float fontSize, float labelLeft,
                           float bottom, float top) {
  platform::Text& label = Labels::Create(row, name, "", fontSize, theme::kOnPine.text);
  label.rectTransform()->Stretch(labelLeft, bottom, kChevronRoom, top);
  label.alignV = platform::TextAlignV::Middle;
  label.SetRaycastTarget(false);
  return label;
}

GameObject& CreateDecorations(GameObject& row) {
  platform::Text& chevron = Labels::Create(row, "Chevron", "\u203A", theme::kTitleSize, theme::kOnPine.text);
  chevron.rectTransform()->Stretch(0, 0, theme::kGap + 10, 0);
  chevron.alignH = platform::TextAlignH::Right;
  chevron.alignV = platform::TextAlignV::Middle;
  chevron.SetRaycastTarget(false);

  GameObject& outline = GameObject::CreateUI("Outline", &row);
  outline.rectTransform()->Stretch();
  auto& frame = outline.AddComponent<platform::Outline>();
  frame.thickness = 10;
  frame.SetColor(theme::kEmber);
  frame.SetRaycastTarget(false);
  outline.SetActive(false);
  return outline;
}

}  // namespace

ListRow ListRow::Create(GameObject& parent, const std::string& name, float labelLeft, bool withDetail) {
  ListRow row;
  row.row = &GameObject::CreateUI(name, &parent);
  row.button = &CreateFace(*row.row, withDetail ? kDetailRowHeight : theme::kRowHeight);
  // With a detail line the name keeps the room above it, less a small gap at the top.
  const float nameBottom = withDetail ? kDetailHeight : 0, nameTop = withDetail ? theme::kGap / 2 : 0;
  // With a detail line the name starts 80 units up, and the detail's top inset is 230 - 80 = 150,
  // so the two bands meet without overlapping.
  row.label = &CreateLine(*row.row, "Name", theme::kBodySize + 4, labelLeft, nameBottom, nameTop);
  if (withDetail)
    row.detail = &CreateLine(*row.row, "Detail", theme::kSmallSize, labelLeft, theme::kGap / 2,
                             kDetailRowHeight - kDetailHeight);
  row.outline = &CreateDecorations(*row.row);
  return row;
}

}  // namespace glendrow::screens
