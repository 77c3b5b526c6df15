/*
 * Assembles buttons from an image face, a button component and a localised label. Create does the
 * main work and takes its face from AddFace, which also serves objects that need no label;
 * CreateArrow and CreateCentred call Create and then set the size or place. Face and text colours
 * come from the same theme pair, so they stay matched. PlaceRow works on finished buttons and
 * changes only their rectangles.
 */
#include "screens/common/Buttons.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/Theme.h"

namespace glendrow::screens {
namespace {

const theme::TextPair& PairOf(ButtonStyle style) {
  switch (style) {
    case ButtonStyle::Primary:
      return theme::kOnEmber;
    case ButtonStyle::Secondary:
      return theme::kOnPine;
    case ButtonStyle::Plain:
      // Plain leaves the switch for the final return, which gives the function a result on every
      // path.
      break;
  }
  return theme::kOnCard;
}

platform::Color FillOf(ButtonStyle style) {
  return PairOf(style).background;
}

platform::Color TextOn(ButtonStyle style) {
  return PairOf(style).text;
}

}  // namespace

platform::Button& Buttons::Create(platform::GameObject& parent, const std::string& name,
                                  const Caption& caption, Callback onClick, ButtonStyle style) {
  platform::GameObject& object = platform::GameObject::CreateUI(name, &parent);
  platform::Button& button = AddFace(object, FillOf(style));
  button.disabledTint = platform::Color{0.6f, 0.6f, 0.6f, 1};
  // Calling an empty std::function throws, so only a filled one is registered.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  platform::Text& label =
      Labels::CreateLocalised(object, "Label", caption, theme::kButtonTextSize, TextOn(style));
  Labels::Centre(label);
  // Room all round, so a caption fitted to its label never touches the button's edges.
  label.rectTransform()->Stretch(theme::kButtonTextInset, theme::kButtonTextInset / 2,
                                 theme::kButtonTextInset, theme::kButtonTextInset / 2);
  return button;
}

platform::Button& Buttons::AddFace(platform::GameObject& object, platform::Color color) {
  auto& face = object.AddComponent<platform::Image>();
  face.SetColor(color);
  auto& button = object.AddComponent<platform::Button>();
  // The face is added first because the button needs it as its target.
  button.targetGraphic = &face;
  return button;
}

platform::Button& Buttons::CreateArrow(platform::GameObject& parent, const std::string& name,
                                       ArrowDirection direction, Callback onClick) {
  const char* mark = direction == ArrowDirection::Previous ? "\u2039" : "\u203A";
  // Both languages get the same mark, so a language switch leaves the arrow as it is.
  platform::Button& arrow =
      Create(parent, name, Caption::Same(mark), std::move(onClick), ButtonStyle::Secondary);
  arrow.gameObject().rectTransform()->SetSizeDelta({kArrowSize, kArrowSize});
  return arrow;
}

void Buttons::PlaceRow(const std::vector<platform::Button*>& buttons, float width, float height,
                       float bottom) {
  const float count = static_cast<float>(buttons.size());
  // The gaps are taken off first and the rest is shared equally. With three buttons, a width of
  // 1000 and a gap of 20, each is (1000 - 40) / 3 = 320 wide and the centres lie at -340, 0 and
  // 340. An empty list places nothing.
  const float each = (width - (count - 1) * theme::kGap) / count;
  for (std::size_t i = 0; i < buttons.size(); ++i)
    Layout::Place(buttons[i]->gameObject(), {0.5f, 0},
                  {-width / 2 + each / 2 + static_cast<float>(i) * (each + theme::kGap), bottom},
                  {each, height});
}

platform::Button& Buttons::CreateCentred(platform::GameObject& parent, const std::string& name,
                                         const Caption& caption, Callback onClick, ButtonStyle style,
                                         platform::Vector2 position) {
  platform::Button& button = Create(parent, name, caption, std::move(onClick), style);
  // Anchor and pivot are both the centre here, so `position` moves the button's middle.
  Layout::Place(button.gameObject(), {0.5f, 0.5f}, position, {theme::kButtonWidth, theme::kButtonHeight});
  return button;
}

}  // namespace glendrow::screens
