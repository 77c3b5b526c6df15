/*
 * Creates two language buttons and binds them in a second step. Create has to come first, as
 * OnSwitched dereferences both button objects. The binding itself is handed to
 * widgets::LanguageButtons, together with a function that sets the language and the screen's
 * callback.
 */
#include "screens/common/LanguagePair.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Button.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/Buttons.h"
#include "screens/common/Layout.h"
#include "screens/common/Theme.h"
#include "widgets/LanguageButtons.h"

namespace glendrow::screens {

LanguagePair LanguagePair::Create(platform::GameObject& parent) {
  auto make = [&parent](const char* name, const char* caption) {
    platform::Button& button =
        Buttons::Create(parent, name, Caption::Same(caption), nullptr, ButtonStyle::Plain);
    // Anchor and pivot are the top-right corner, so negative offsets move the button inwards.
    Layout::Place(button.gameObject(), {1, 1}, {-theme::kMargin, -theme::kMargin},
                  {theme::kCornerButtonSize * 1.4f, theme::kCornerButtonSize});
    return &button.gameObject();
  };
  LanguagePair pair;
  pair.lithuanianButton = make("lithuanianButton", "LT");
  pair.englishButton = make("englishButton", "EN");
  return pair;
}

void LanguagePair::OnSwitched(std::function<void()> switchLanguage) const {
  widgets::LanguageButtons{}.Bind(
      *lithuanianButton->GetComponent<platform::Button>(), *englishButton->GetComponent<platform::Button>(),
      [](std::string_view language) {
        // The instance is looked up at the press rather than captured at binding; if there is
        // none, no language is set.
        if (auto* localisation = platform::Localisation::Instance()) localisation->SetLanguage(language);
      },
      std::move(switchLanguage));
}

}  // namespace glendrow::screens
