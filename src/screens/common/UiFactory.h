#pragma once
// Builds the pieces every screen's scene is made of, in the shared look of Theme.h: the screen
// canvas, backgrounds, labels, thumb-sized buttons bound to an operation, the back button, the
// language button pair, modal pop-ups and vertical scroll lists. Scene builders place and wire
// the pieces; the controllers never build UI themselves.
//
// Every piece is a UI object under `parent`. Sizes are canvas units of the 1080 x 1920 reference.
// Texts given in two versions follow the current language through LocalisedText.

#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Geometry.h"
#include "screens/common/ModalPopup.h"
#include "screens/common/ScrollList.h"

namespace glendrow::platform {
class Button;
class Image;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct LanguageButtonPair {
  platform::GameObject* lithuanianButton = nullptr;
  platform::GameObject* englishButton = nullptr;
};

class UiFactory {
 public:
  using Callback = std::function<void()>;
  enum class ButtonStyle { Primary, Secondary, Plain };

  // A root canvas fitted to the screen, with the run's EventSystem as a root object beside it.
  static platform::GameObject& CreateScreenCanvas(const std::string& name = "Canvas");

  // A flat colour over the whole of the parent.
  static platform::Image& CreateBackground(platform::GameObject& parent, const std::string& name,
                                           platform::Color color);
  // A label; the caller sizes and places it (it starts stretched over the parent).
  static platform::Text& CreateLabel(platform::GameObject& parent, const std::string& name,
                                     const std::string& text, float fontSize, platform::Color color);
  // A label that shows `lt` or `en` by the current language.
  static platform::Text& CreateLocalisedLabel(platform::GameObject& parent, const std::string& name,
                                              const std::string& lt, const std::string& en, float fontSize,
                                              platform::Color color);
  // A centred title band across the top of the parent, below the corner buttons.
  static platform::Text& CreateTitle(platform::GameObject& parent, const std::string& name,
                                     const std::string& lt, const std::string& en, platform::Color color);

  // A button of the theme's size with a localised label child "Label", centred in the parent at
  // `position` (relative to the parent's centre); the click calls `onClick`.
  static platform::Button& CreateButton(platform::GameObject& parent, const std::string& name,
                                        const std::string& lt, const std::string& en, Callback onClick,
                                        ButtonStyle style = ButtonStyle::Primary,
                                        platform::Vector2 position = {0, 0});
  // "‹ Atgal" / "‹ Back" in the top-left corner.
  static platform::Button& CreateBackButton(platform::GameObject& parent, Callback onClick);
  // The LT / EN buttons in the top-right corner, both in the same place: pressing one switches the
  // localisation layer to its language and then calls `onSwitched` (the screen's SwitchLanguage).
  static LanguageButtonPair CreateLanguageButtons(platform::GameObject& parent, Callback onSwitched);

  // A modal pop-up over the whole parent: a dimmed backdrop that takes every tap and a centred
  // card with a message and a row for buttons (AddButton). It is shown as built.
  static ModalPopup CreateModalPopup(platform::GameObject& parent, const std::string& name);
  static platform::Button& AddButton(ModalPopup& popup, const std::string& name, const std::string& lt,
                                     const std::string& en, Callback onClick,
                                     ButtonStyle style = ButtonStyle::Primary);

  // A vertical list in `area` of the parent (insets left, bottom, right, top): a clipped viewport
  // and a content that stacks its rows from the top and grows with them.
  static ScrollList CreateVerticalScrollList(platform::GameObject& parent, const std::string& name,
                                             float left, float bottom, float right, float top);

  // A list row: a tappable face of a fixed height for a vertical list; the row is the button's object.
  static platform::Button& CreateListRow(platform::GameObject* parent, const std::string& name, float height);
  // The part of a screen that slides in its transitions (everything but the background), with the
  // canvas group the slides fade and lock.
  static platform::GameObject& CreateSlidingPanel(platform::GameObject& canvas);

  // The trailing "›" of a list row and its completion frame; returns the frame's object, hidden.
  static platform::GameObject& AddRowDecorations(platform::GameObject& row);

  // Places `object` with its anchors and pivot at one point of the parent (fractions, y up).
  static void Place(platform::GameObject& object, platform::Vector2 anchor, platform::Vector2 position,
                    platform::Vector2 size);
};

}  // namespace glendrow::screens
