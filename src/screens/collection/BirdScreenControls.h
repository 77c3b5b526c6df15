#pragma once
// One collected bird: its picture, name and description in the current language, the language
// button pair, the way back to the collection and the camera with this bird as the first sticker.
// The bird shown is the one the collection tile put in BirdManager before the screen opened.

#include <cstdint>

#include "platform/engine/Component.h"

namespace glendrow::platform {
class GameObject;
class ScrollRect;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class BirdScreenControls : public platform::Component {
 public:
  // Scene settings: the picture's object (with a raw image), the two labels, the language pair,
  // and the scroll view whose content is the description.
  platform::GameObject* bird = nullptr;
  platform::Text* title = nullptr;
  platform::Text* description = nullptr;
  platform::GameObject* lithuanianButton = nullptr;
  platform::GameObject* englishButton = nullptr;
  platform::ScrollRect* descriptionScroll = nullptr;

  // Taken from BirdManager at set-up.
  std::int32_t selectedBird_id = 0;

  void Start() override;
  // Whether the builder set every scene setting above (logged once when not).
  bool Wired() const;

  void OpenCollection();
  void OpenCamera();
  void SwitchLanguage();
  void ToggleLanguageButtons();

 private:
  // Name and description in the current language; a new text starts at its top and scrolls only
  // when it does not fit.
  void ApplyTexts();
};

}  // namespace glendrow::screens
