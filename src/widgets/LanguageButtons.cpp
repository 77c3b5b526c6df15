/*
 * Wires the two buttons' presses, then shows one button in place of the other, either from a given
 * language or by flipping which one is active.
 */
#include "widgets/LanguageButtons.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"

namespace glendrow::widgets {

void LanguageButtons::Bind(platform::Button& lithuanian, platform::Button& english, SetLanguage setLanguage,
                           Callback switchLanguage) {
  lithuanianButton = &lithuanian.gameObject();
  englishButton = &english.gameObject();
  auto wire = [&](platform::Button& button, std::string_view language) {
    // The listener holds its own copies because it runs after Bind has returned; the language view
    // stays valid as it points at a static constant.
    button.onClick.AddListener([setLanguage, switchLanguage, language] {
      if (setLanguage) setLanguage(language);
      if (switchLanguage) switchLanguage();
    });
  };
  wire(lithuanian, kLithuanian);
  wire(english, kEnglish);
}

void LanguageButtons::ToggleLanguageButtons(std::string_view currentLanguage) const {
  if (!lithuanianButton || !englishButton) return;
  if (currentLanguage == kLithuanian) {
    englishButton->SetActive(true);
    lithuanianButton->SetActive(false);
  } else if (currentLanguage == kEnglish) {
    englishButton->SetActive(false);
    lithuanianButton->SetActive(true);
  }
}

std::string_view LanguageButtons::SwapLanguageButtons() const {
  if (!lithuanianButton || !englishButton) return {};
  // The Lithuanian button is tested first, so if both are active it is hidden, the English one
  // stays and "Lithuanian" is answered.
  if (lithuanianButton->activeSelf()) {
    lithuanianButton->SetActive(false);
    englishButton->SetActive(true);
    return kLithuanian;
  }
  if (englishButton->activeSelf()) {
    englishButton->SetActive(false);
    lithuanianButton->SetActive(true);
    return kEnglish;
  }
  return {};
}

}  // namespace glendrow::widgets
