/*
 * Fills the bird screen from BirdManager and leads on to the collection or the camera. Start
 * checks the wiring first and then copies the selected id, which later calls use instead of asking
 * for the selection again. ApplyTexts uses the labels without checking them, so it counts on Wired
 * having passed. A language switch renews the texts and the button pair but leaves the picture
 * alone.
 */
#include "screens/collection/BirdScreenControls.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "screens/common/ScrollList.h"
#include "state/BirdManager.h"
#include "widgets/LanguageButtons.h"

namespace glendrow::screens {
namespace {

using state::BirdManager;

// Gives null both for an unset object and for one without a raw image, so Wired reports either
// case as "bird".
platform::RawImage* PictureOf(platform::GameObject* bird) {
  return bird ? bird->GetComponent<platform::RawImage>() : nullptr;
}

}  // namespace

void BirdScreenControls::Start() {
  if (!Wired()) return;
  BirdManager* birds = BirdManager::Instance();
  if (!birds) return;
  // Has to be set before ApplyTexts, which looks up the name and description by this id.
  selectedBird_id = birds->selectedCollectionBird;
  // The picture keeps its native size; its scale fits it into the screen's picture area.
  ImageSlot::Of(*PictureOf(bird)).ShowAtNativeSize(birds->GetBirdTexture(selectedBird_id));
  ApplyTexts();
  ToggleLanguageButtons();
}

bool BirdScreenControls::Wired() const {
  return SceneWiring(*this, "BirdScreenControls")
      .Need("bird", PictureOf(bird))
      .Need("title", title)
      .Need("description", description)
      .Need("lithuanianButton", lithuanianButton)
      .Need("englishButton", englishButton)
      .Need("descriptionScroll", descriptionScroll)
      .Complete();
}

void BirdScreenControls::ApplyTexts() {
  BirdManager* birds = BirdManager::Instance();
  if (!birds) return;
  const std::string language = platform::Localisation::Current();
  title->text = birds->GetBirdName(selectedBird_id, language);
  description->text = birds->GetBirdDescription(selectedBird_id, language);
  // Done after the new text is in, since whether it needs scrolling depends on its length.
  ScrollList::ResetScroll(*this, descriptionScroll, &description->gameObject());
}

void BirdScreenControls::OpenCollection() {
  scene::Open(scene::kCollection);
}

void BirdScreenControls::OpenCamera() {
  // The texture is left in BirdManager for the camera screen. It also decides the way back:
  // PhoneCamera opens the collection when one is set and the found-object screen when not.
  if (BirdManager* birds = BirdManager::Instance())
    birds->selectedCollectionBirdTexture = birds->GetBirdTexture(selectedBird_id);
  scene::Open(scene::kArMode);
}

void BirdScreenControls::SwitchLanguage() {
  // ApplyTexts asks Localisation for the current language, so the new language must already be in
  // force when this is called.
  ApplyTexts();
  widgets::LanguageButtons{lithuanianButton, englishButton}.SwapLanguageButtons();
}

void BirdScreenControls::ToggleLanguageButtons() {
  widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(
      platform::Localisation::Current());
}

}  // namespace glendrow::screens
