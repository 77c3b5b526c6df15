#pragma once
// The language button pair of a screen with texts: `lithuanianButton` and `englishButton`, of
// which only the one that switches away from the current language is shown. A press first makes
// the localisation layer switch to the button's own language (a setting of the button, so no
// controller sets the language) and then calls the screen's SwitchLanguage, which reads the new
// language, swaps the pair (SwapLanguageButtons) and re-applies the screen's texts.
//
// Widgets sit below the services, so the localisation switch comes in as a function.

#include <functional>
#include <string>
#include <string_view>

namespace glendrow::platform {
class Button;
class GameObject;
}  // namespace glendrow::platform

namespace glendrow::widgets {

class LanguageButtons {
 public:
  using SetLanguage = std::function<void(std::string_view language)>;
  using Callback = std::function<void()>;

  static constexpr std::string_view kLithuanian = "Lithuanian";
  static constexpr std::string_view kEnglish = "English";

  platform::GameObject* lithuanianButton = nullptr;
  platform::GameObject* englishButton = nullptr;

  // Wires both presses: setLanguage(the button's language), then switchLanguage().
  void Bind(platform::Button& lithuanian, platform::Button& english, SetLanguage setLanguage,
            Callback switchLanguage);
  // "Lithuanian" shows only the English button, "English" only the Lithuanian one; any other
  // language leaves both as they are.
  void ToggleLanguageButtons(std::string_view currentLanguage) const;
  // Hides whichever button is shown and shows the other (the swap of SwitchLanguage), and answers
  // the language of the button that was shown, the one pressed; empty when neither was shown.
  std::string_view SwapLanguageButtons() const;
};

}  // namespace glendrow::widgets
