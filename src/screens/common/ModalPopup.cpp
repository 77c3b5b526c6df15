/*
 * Assembles a pop-up as a tree: a root stretched over the parent, a backdrop, then a card that
 * stacks the message and the button row. The card has a fixed width and takes its height from its
 * children, so a longer text or an added title makes it grow. Buttons come after Create, through
 * AddButton or AddClosingButton, and both need the buttonRow that Create sets.
 */
#include "screens/common/ModalPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/Theme.h"
#include "widgets/BackKey.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

GameObject& CreateCard(GameObject& root) {
  GameObject& card = GameObject::CreateUI("Card", &root);
  // The zero height is only a start: the size fitter below replaces it with the column's preferred
  // height, and the centred pivot lets the card grow equally up and down.
  Layout::Place(card, {0.5f, 0.5f}, {0, 0}, {theme::kCardWidth, 0});
  card.AddComponent<platform::Image>().SetColor(theme::kParchment);
  auto& column = card.AddComponent<platform::VerticalLayoutGroup>();
  const float pad = theme::kCardPadding;
  column.padding = {pad, pad, pad, pad};
  column.spacing = theme::kGap;
  column.childForceExpandHeight = false;
  column.childAlignment = platform::TextAnchor::UpperCenter;
  card.AddComponent<platform::ContentSizeFitter>().verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;
  return card;
}

platform::Text& CreateMessage(GameObject& card, const PopupText& text) {
  // A fixed caption wins; `initial` is read only when there is none.
  platform::Text& message =
      text.fixed ? Labels::CreateLocalised(card, "Message", *text.fixed, theme::kBodySize, theme::kInk)
                 : Labels::Create(card, "Message", text.initial, theme::kBodySize, theme::kInk);
  message.alignH = platform::TextAlignH::Center;
  return message;
}

GameObject& CreateButtonRow(GameObject& card) {
  GameObject& buttons = GameObject::CreateUI("Buttons", &card);
  auto& row = buttons.AddComponent<platform::HorizontalLayoutGroup>();
  row.spacing = theme::kGap;
  row.childForceExpandHeight = true;
  auto& size = buttons.AddComponent<platform::LayoutElement>();
  // This gives the row its height in the card's column, and the forced expansion above makes the
  // buttons fill it.
  size.minHeight = size.preferredHeight = theme::kButtonHeight;
  return buttons;
}

}  // namespace

ModalPopup ModalPopup::Create(GameObject& parent, const std::string& name, const PopupText& text) {
  ModalPopup popup;
  popup.root = &GameObject::CreateUI(name, &parent);
  popup.root->rectTransform()->Stretch();
  // The backdrop is a raycast target with no handler: taps on it stop there.
  Labels::CreateFill(*popup.root, "Backdrop", theme::kBackdrop);
  // The card comes after the backdrop so that it draws over it and its buttons get their taps
  // first.
  popup.card = &CreateCard(*popup.root);
  popup.message = &CreateMessage(*popup.card, text);
  popup.buttonRow = &CreateButtonRow(*popup.card);
  return popup;
}

ModalPopup ModalPopup::CreateTitled(GameObject& parent, const std::string& name, const Caption& title,
                                    const PopupText& text) {
  ModalPopup popup = Create(parent, name, text);
  popup.title = &Labels::CreateLocalised(*popup.card, "Title", title, theme::kSubtitleSize, theme::kInk);
  popup.title->alignH = platform::TextAlignH::Center;
  popup.title->fontStyle = platform::FontStyle::Bold;
  // Create has already added the message and the button row, so the new title is the last child.
  // The vertical group places children in sibling order, and this step brings the title to the
  // top.
  popup.title->transform().SetAsFirstSibling();
  return popup;
}

platform::Button& ModalPopup::AddButton(const std::string& name, const Caption& caption,
                                        Buttons::Callback onClick, ButtonStyle style) const {
  return Buttons::Create(*buttonRow, name, caption, std::move(onClick), style);
}

platform::Button& ModalPopup::AddClosingButton(const std::string& name, const Caption& caption,
                                               Buttons::Callback onClick, ButtonStyle style) const {
  platform::Button& button = AddButton(name, caption, std::move(onClick), style);
  // The key is bound to this very button, so the callback given here serves the back key as well
  // as the tap.
  button.gameObject().AddComponent<widgets::BackKey>(button);
  return button;
}

}  // namespace glendrow::screens
