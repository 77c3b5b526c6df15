#include "screens/collection/CollectionScreenControls.h"

#include "platform/services/locale/Localisation.h"
#include "screens/collection/BirdListItem.h"
#include "screens/common/RowSpawner.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "screens/common/ScrollList.h"
#include "state/BirdManager.h"
#include "state/PlayerData.h"
#include "widgets/LanguageButtons.h"

namespace glendrow::screens {
namespace {

bool Collected(int birdId) {
  state::PlayerData* data = state::PlayerData::Instance();
  return data && data->LoadBirdStatus(birdId);
}

}  // namespace

void CollectionScreenControls::Start() {
  if (!Wired()) return;
  if (state::BirdManager* birds = state::BirdManager::Instance()) birdsData = birds->birdsData;
  SpawnBirds();
  ToggleLanguageButtons();
}

bool CollectionScreenControls::Wired() const {
  return SceneWiring(*this, "CollectionScreenControls")
      .Need("tileTemplate", bool(tileTemplate))
      .Need("birdItemParent", birdItemParent)
      .Need("birdsScroll", birdsScroll)
      .Need("lithuanianButton", lithuanianButton)
      .Need("englishButton", englishButton)
      .Complete();
}

void CollectionScreenControls::SpawnBirds() {
  SpawnBirdsListItem();
  if (birdsData) {
    // A copy of the list handle: a refill of the store replaces the list, never this one.
    const auto birds = birdsData->birds;
    RowSpawner<BirdListItem>(tileTemplate, birdItemParent, spawnedBirds)
        .Fill(birds->size(), [&](BirdListItem& tile, int i) {
          const int id = (*birds)[i]->id;
          tile.setDataForCollection(id, !Collected(id), this);
        });
  }
  ResetScroll();
}

void CollectionScreenControls::SpawnBirdsListItem() {
  RowSpawner<BirdListItem>(tileTemplate, birdItemParent, spawnedBirds).SpawnRow();
}

void CollectionScreenControls::ResetScroll() {
  ScrollList::ResetScroll(*this, birdsScroll, birdItemParent);
}

void CollectionScreenControls::OpenStartScreen() {
  scene::Open(scene::kStart);
}

// The screen's only texts are the kit's, which follow the localisation layer themselves.
void CollectionScreenControls::SwitchLanguage() {
  widgets::LanguageButtons{lithuanianButton, englishButton}.SwapLanguageButtons();
}

void CollectionScreenControls::ToggleLanguageButtons() {
  widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(
      platform::Localisation::Current());
}

}  // namespace glendrow::screens
