/*
 * Builds the shared pieces of a screen from engine objects: canvas, labels, buttons, pop-ups,
 * lists and rows. Each function creates an object under the given parent, adds its components and
 * returns a reference or a struct of pointers for the caller to fill or place. Two private pieces
 * carry most of the load: MakeButton gives captioned buttons their face and label, and Place pins
 * an object of fixed size to a point of its parent. Where a layout group arranges the children, as
 * in a pop-up's button row, Place is left out and the group sets the size.
 */
#include "screens/common/UiFactory.h"

#include "platform/engine/RectTransform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/HorizontalLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/Outline.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"
#include "platform/services/Localisation.h"
#include "platform/services/LocalisedText.h"
#include "screens/common/Theme.h"
#include "widgets/LanguageButtons.h"

namespace glendrow::screens {

using platform::Button;
using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Text;
using platform::Vector2;

namespace {

// Plain shares the final return with values outside the enum, so each style yields a colour.
Color FillOf(UiFactory::ButtonStyle style) {
  switch (style) {
    case UiFactory::ButtonStyle::Primary:
      return theme::kEmber;
    case UiFactory::ButtonStyle::Secondary:
      return theme::kPine;
    case UiFactory::ButtonStyle::Plain:
      break;
  }
  return theme::kParchment;
}

// Must stay in step with FillOf, so that every fill and text colour form one of the theme's text
// pairs: ink on parchment for Plain, parchment on ember or pine for the others.
Color TextOn(UiFactory::ButtonStyle style) {
  return style == UiFactory::ButtonStyle::Plain ? theme::kInk : theme::kParchment;
}

// A button face: a filled rectangle that takes taps, with a centred label "Label" on it.
Button& MakeButton(GameObject& parent, const std::string& name, const std::string& lt, const std::string& en,
                   UiFactory::Callback onClick, UiFactory::ButtonStyle style, float fontSize) {
  GameObject& object = GameObject::CreateUI(name, &parent);
  auto& face = object.AddComponent<Image>();
  face.SetColor(FillOf(style));
  auto& button = object.AddComponent<Button>();
  // The button tints this graphic to show its state, so the face must exist before the button is
  // wired.
  button.targetGraphic = &face;
  button.disabledTint = Color{0.6f, 0.6f, 0.6f, 1};
  // An empty callback is not registered, so a caller may pass nullptr and attach its own listener
  // later, as the language buttons do.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  Text& label = UiFactory::CreateLocalisedLabel(object, "Label", lt, en, fontSize, TextOn(style));
  label.alignH = platform::TextAlignH::Center;
  label.alignV = platform::TextAlignV::Middle;
  // Taps on the caption must land on the face behind it, which belongs to the button.
  label.SetRaycastTarget(false);
  return button;
}

}  // namespace

GameObject& UiFactory::CreateScreenCanvas(const std::string& name) {
  GameObject& canvas = GameObject::CreateUI(name);
  canvas.AddComponent<platform::Canvas>();
  // Taps need an event system to reach the buttons. It is an object of its own outside the canvas,
  // and each call makes another, so call this once per scene.
  GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
  return canvas;
}

Image& UiFactory::CreateBackground(GameObject& parent, const std::string& name, Color color) {
  GameObject& object = GameObject::CreateUI(name, &parent);
  object.rectTransform()->Stretch();
  auto& image = object.AddComponent<Image>();
  image.SetColor(color);
  return image;
}

Text& UiFactory::CreateLabel(GameObject& parent, const std::string& name, const std::string& text,
                             float fontSize, Color color) {
  GameObject& object = GameObject::CreateUI(name, &parent);
  // A label fills its parent until the caller places it, which is what centres a caption on its
  // button.
  object.rectTransform()->Stretch();
  auto& label = object.AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.SetColor(color);
  return label;
}

Text& UiFactory::CreateLocalisedLabel(GameObject& parent, const std::string& name, const std::string& lt,
                                      const std::string& en, float fontSize, Color color) {
  // The text is chosen here for the current language, so the label is right from the start;
  // LocalisedText is given both wordings.
  Text& label = CreateLabel(parent, name, platform::Localisation::ChooseCurrent(lt, en), fontSize, color);
  label.gameObject().AddComponent<platform::LocalisedText>(lt, en);
  return label;
}

Text& UiFactory::CreateTitle(GameObject& parent, const std::string& name, const std::string& lt,
                             const std::string& en, Color color) {
  Text& title = CreateLocalisedLabel(parent, name, lt, en, theme::kTitleSize, color);
  title.fontStyle = platform::FontStyle::Bold;
  title.alignH = platform::TextAlignH::Center;
  title.alignV = platform::TextAlignV::Middle;
  // The title starts below the row of corner buttons: 60 + 140 + 30 = 230 units from the top. It
  // is 1080 - 120 = 960 wide and 144 high, twice the type size.
  const float top = theme::kMargin + theme::kCornerButtonSize + theme::kGap;
  Place(title.gameObject(), {0.5f, 1}, {0, -top}, {1080 - 2 * theme::kMargin, 2 * theme::kTitleSize});
  return title;
}

Button& UiFactory::CreateButton(GameObject& parent, const std::string& name, const std::string& lt,
                                const std::string& en, Callback onClick, ButtonStyle style,
                                Vector2 position) {
  Button& button = MakeButton(parent, name, lt, en, std::move(onClick), style, theme::kButtonTextSize);
  // `position` is an offset from the parent's centre to the button's centre, with y pointing up.
  Place(button.gameObject(), {0.5f, 0.5f}, position, {theme::kButtonWidth, theme::kButtonHeight});
  return button;
}

Button& UiFactory::CreateBackButton(GameObject& parent, Callback onClick) {
  Button& button = MakeButton(parent, "BackButton", "\u2039 Atgal", "\u2039 Back", std::move(onClick),
                              ButtonStyle::Plain, theme::kButtonTextSize);
  // Anchored to the top left corner, so the inset is positive in x and negative in y.
  Place(button.gameObject(), {0, 1}, {theme::kMargin, -theme::kMargin}, {300, theme::kCornerButtonSize});
  return button;
}

LanguageButtonPair UiFactory::CreateLanguageButtons(GameObject& parent, Callback onSwitched) {
  auto make = [&](const char* name, const char* caption) -> Button& {
    // The caption is the same in both languages, so a button keeps its name after a switch. No
    // listener is given here, as Bind receives the buttons together with the callbacks.
    Button& button =
        MakeButton(parent, name, caption, caption, nullptr, ButtonStyle::Plain, theme::kButtonTextSize);
    // Both buttons take the same place in the top right corner, 196 by 140 units, so they overlap
    // exactly.
    Place(button.gameObject(), {1, 1}, {-theme::kMargin, -theme::kMargin},
          {theme::kCornerButtonSize * 1.4f, theme::kCornerButtonSize});
    return button;
  };
  Button& lithuanian = make("lithuanianButton", "LT");
  Button& english = make("englishButton", "EN");
  widgets::LanguageButtons pair;
  pair.Bind(
      lithuanian, english,
      [](std::string_view language) {
        // Without a Localisation instance the language request is skipped.
        if (auto* localisation = platform::Localisation::Instance()) localisation->SetLanguage(language);
      },
      std::move(onSwitched));
  // The binding object is local; the caller gets only the two button pointers.
  return {pair.lithuanianButton, pair.englishButton};
}

ModalPopup UiFactory::CreateModalPopup(GameObject& parent, const std::string& name) {
  ModalPopup popup;
  popup.root = &GameObject::CreateUI(name, &parent);
  // The root covers the whole parent so that its backdrop does too. The card is created after the
  // backdrop and therefore draws above it.
  popup.root->rectTransform()->Stretch();
  // The backdrop is a raycast target with no handler: taps on it stop there.
  CreateBackground(*popup.root, "Backdrop", theme::kBackdrop);

  popup.card = &GameObject::CreateUI("Card", popup.root);
  // The height of 0 is only a start: the fitter below sets it from the column. With a message 100
  // high the card becomes 50 + 100 + 30 + 160 + 50 = 390.
  Place(*popup.card, {0.5f, 0.5f}, {0, 0}, {theme::kCardWidth, 0});
  popup.card->AddComponent<Image>().SetColor(theme::kParchment);
  auto& column = popup.card->AddComponent<platform::VerticalLayoutGroup>();
  column.padding = {theme::kCardPadding, theme::kCardPadding, theme::kCardPadding, theme::kCardPadding};
  column.spacing = theme::kGap;
  column.childForceExpandHeight = false;
  column.childAlignment = platform::TextAnchor::UpperCenter;
  popup.card->AddComponent<platform::ContentSizeFitter>().verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;

  // Created empty for the caller to fill; the card grows with the message, so long texts need no
  // other change.
  popup.message = &CreateLabel(*popup.card, "Message", "", theme::kBodySize, theme::kInk);
  popup.message->alignH = platform::TextAlignH::Center;

  popup.buttonRow = &GameObject::CreateUI("Buttons", popup.card);
  auto& row = popup.buttonRow->AddComponent<platform::HorizontalLayoutGroup>();
  row.spacing = theme::kGap;
  // Buttons added to the row are given no size of their own, so the row has to stretch them to its
  // full height.
  row.childForceExpandHeight = true;
  auto& rowSize = popup.buttonRow->AddComponent<platform::LayoutElement>();
  // Gives the row its height even before it holds a button, so the card keeps the same shape when
  // buttons are added.
  rowSize.minHeight = rowSize.preferredHeight = theme::kButtonHeight;
  return popup;
}

// The popup must come from CreateModalPopup, since its buttonRow is used without a check. Buttons
// stand in the row in the order they are added.
Button& UiFactory::AddButton(ModalPopup& popup, const std::string& name, const std::string& lt,
                             const std::string& en, Callback onClick, ButtonStyle style) {
  return MakeButton(*popup.buttonRow, name, lt, en, std::move(onClick), style, theme::kButtonTextSize);
}

ScrollList UiFactory::CreateVerticalScrollList(GameObject& parent, const std::string& name, float left,
                                               float bottom, float right, float top) {
  ScrollList list;
  list.root = &GameObject::CreateUI(name, &parent);
  // The four numbers are insets from the parent's edges, in the order left, bottom, right, top.
  list.root->rectTransform()->Stretch(left, bottom, right, top);
  // A clear face so that a drag that starts between rows still moves the list.
  list.root->AddComponent<Image>().SetColor(Color::Clear());

  list.viewport = &GameObject::CreateUI("Viewport", list.root);
  list.viewport->rectTransform()->Stretch();
  list.viewport->AddComponent<platform::RectMask2D>();

  list.content = &GameObject::CreateUI("Content", list.viewport);
  auto* content = list.content->rectTransform();
  // Pinned along the top edge and as wide as the viewport, so added rows push the bottom edge down
  // and leave the first row in place.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  content->SetSizeDelta({0, 0});
  auto& column = list.content->AddComponent<platform::VerticalLayoutGroup>();
  column.spacing = theme::kGap;
  // Rows keep their own heights instead of sharing out spare room when the list is short.
  column.childForceExpandHeight = false;
  list.content->AddComponent<platform::ContentSizeFitter>().verticalFit =
      platform::ContentSizeFitter::FitMode::PreferredSize;

  list.scroll = &list.root->AddComponent<platform::ScrollRect>();
  list.scroll->content = content;
  list.scroll->viewport = list.viewport->rectTransform();
  list.scroll->horizontal = false;
  return list;
}

// One point serves as both anchors and as the pivot, so `position` is the gap between that point
// on the parent and the same point on the object. Anchor {1, 1} with position {-60, -60} puts the
// top right corner 60 units in from both edges. As the anchors coincide, the size delta is the
// actual size.
void UiFactory::Place(GameObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
  auto* rt = object.rectTransform();
  rt->SetAnchors(anchor, anchor);
  rt->SetPivot(anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
}

platform::Button& UiFactory::CreateListRow(platform::GameObject* parent, const std::string& name,
                                           float height) {
  platform::GameObject& row = platform::GameObject::CreateUI(name, parent);
  // The size delta gives the height where no layout group is at work; the LayoutElement below
  // tells a group the same value. The width of 0 is left for the list's column to set.
  row.rectTransform()->SetSizeDelta({0, height});
  auto& face = row.AddComponent<platform::Image>();
  face.SetColor(theme::kPine);
  auto& size = row.AddComponent<platform::LayoutElement>();
  size.minHeight = size.preferredHeight = height;
  // The row has no caption and no listener yet; the caller adds both to the returned button.
  auto& button = row.AddComponent<platform::Button>();
  button.targetGraphic = &face;
  return button;
}

platform::GameObject& UiFactory::CreateSlidingPanel(platform::GameObject& canvas) {
  platform::GameObject& panel = platform::GameObject::CreateUI("Panel", &canvas);
  panel.rectTransform()->Stretch();
  // The group lets a single alpha and a single interactable flag act on the whole panel, which a
  // slide relies on.
  panel.AddComponent<platform::CanvasGroup>();
  return panel;
}

platform::GameObject& UiFactory::AddRowDecorations(platform::GameObject& row) {
  platform::Text& chevron = CreateLabel(row, "Chevron", "\u203A", theme::kTitleSize, theme::kMoss);
  // Only the right side is inset, by 30 + 10 = 40 units; the label spans the rest of the row and
  // its right alignment puts the mark at that edge.
  chevron.rectTransform()->Stretch(0, 0, theme::kGap + 10, 0);
  chevron.alignH = platform::TextAlignH::Right;
  chevron.alignV = platform::TextAlignV::Middle;
  chevron.SetRaycastTarget(false);

  // Created after the chevron, so it draws on top of it.
  platform::GameObject& outline = platform::GameObject::CreateUI("Outline", &row);
  outline.rectTransform()->Stretch();
  auto& frame = outline.AddComponent<platform::Outline>();
  frame.thickness = 10;
  frame.SetColor(theme::kEmber);
  frame.SetRaycastTarget(false);
  // Hidden until the caller activates the returned object, which is the only handle given out for
  // marking the row.
  outline.SetActive(false);
  return outline;
}

}  // namespace glendrow::screens
