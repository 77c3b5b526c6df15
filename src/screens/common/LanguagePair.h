#pragma once
// The language button pair of a screen, LT and EN in the top-right corner, both in the same
// place (only one is shown at a time; see widgets/LanguageButtons.h). A press switches the
// localisation layer to the button's language and then calls the screen's SwitchLanguage.

#include <functional>

namespace glendrow::platform {
class GameObject;
}

namespace glendrow::screens {

struct LanguagePair {
  platform::GameObject* lithuanianButton = nullptr;
  platform::GameObject* englishButton = nullptr;

  // Both buttons under `parent`, not yet bound to a screen.
  static LanguagePair Create(platform::GameObject& parent);
  // Binds both presses: the localisation layer's switch, then `switchLanguage`.
  void OnSwitched(std::function<void()> switchLanguage) const;
};

}  // namespace glendrow::screens
