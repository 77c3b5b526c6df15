#pragma once
// A modal pop-up over the whole of its parent: a dimmed backdrop that takes every tap, a centred
// card with the message and a row of buttons. The message is either fixed in both languages
// (it follows a language switch by itself) or set by the screen's controller. A button added with
// AddClosingButton also answers the back key while the pop-up is shown. Shown as built: builders
// hide what the screen expects hidden at load.

#include <optional>
#include <string>

#include "screens/common/Buttons.h"
#include "screens/common/Caption.h"

namespace glendrow::platform {
class Button;
class GameObject;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

struct PopupText {
  std::optional<Caption> fixed;
  std::string initial;  // what a controller-set message shows until it is set

  static PopupText Fixed(Caption caption) { return {std::move(caption), {}}; }
  static PopupText SetByScreen(std::string initial = {}) { return {std::nullopt, std::move(initial)}; }
};

struct ModalPopup {
  platform::GameObject* root = nullptr;
  platform::GameObject* card = nullptr;
  platform::Text* message = nullptr;
  platform::GameObject* buttonRow = nullptr;
  platform::Text* title = nullptr;  // a titled pop-up's heading ("Title", over the message)

  static ModalPopup Create(platform::GameObject& parent, const std::string& name, const PopupText& text);
  static ModalPopup CreateTitled(platform::GameObject& parent, const std::string& name, const Caption& title,
                                 const PopupText& text);
  platform::Button& AddButton(const std::string& name, const Caption& caption, Buttons::Callback onClick,
                              ButtonStyle style = ButtonStyle::Primary) const;
  // A button that closes the pop-up (its callback does that) and answers the back key.
  platform::Button& AddClosingButton(const std::string& name, const Caption& caption,
                                     Buttons::Callback onClick,
                                     ButtonStyle style = ButtonStyle::Primary) const;
};

}  // namespace glendrow::screens
