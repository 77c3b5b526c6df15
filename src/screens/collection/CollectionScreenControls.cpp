/*
 * Fills the list with the store's birds and keeps the two numbers behind the count line. Start
 * checks the wiring, takes the store from BirdManager and then spawns the tiles. SpawnBirds counts
 * the collected birds while it fills the tiles, then shows the count and resets the scroll. A
 * language switch rewrites the count from the kept numbers and leaves the tiles alone.
 */
#include "screens/collection/CollectionScreenControls.h"

#include "platform/engine/ui/Text.h"
#include "platform/services/locale/Localisation.h"
#include "screens/common/BirdListItem.h"
#include "screens/common/RowSpawner.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "screens/common/ScrollList.h"
#include "state/BirdManager.h"
#include "state/PlayerData.h"
#include "widgets/LanguageButtons.h"

namespace glendrow::screens {
namespace {

// Without PlayerData no bird counts as collected, so every tile is locked.
bool Collected(int birdId) {
  state::PlayerData* data = state::PlayerData::Instance();
  return data && data->LoadBirdStatus(birdId);
}

}  // namespace

void CollectionScreenControls::Start() {
  if (!Wired()) return;
  // Without a BirdManager birdsData stays null; the list then keeps its first tile and the count
  // reads 0 / 0.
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
      .Need("collectedCount", collectedCount)
      .Complete();
}

void CollectionScreenControls::SpawnBirds() {
  SpawnBirdsListItem();
  // Both start from zero on each call, otherwise a second fill would add to the first one's count.
  total_ = collected_ = 0;
  if (birdsData) {
    // A copy of the list handle: a refill of the store replaces the list, never this one.
    const auto birds = birdsData->birds;
    total_ = int(birds->size());
    // Works on the same spawnedBirds as SpawnBirdsListItem, so the tile made there belongs to the
    // same list.
    RowSpawner<BirdListItem>(tileTemplate, birdItemParent, spawnedBirds)
        .Fill(birds->size(), [&](BirdListItem& tile, int i) {
          // The tile and the player's data go by the bird's id; the index i is only its place in
          // the store.
          const int id = (*birds)[i]->id;
          const bool collected = Collected(id);
          collected_ += collected ? 1 : 0;
          // The tile takes "locked", the opposite of collected: with 3 of 14 birds collected, 11
          // tiles are locked.
          tile.setDataForCollection(id, !collected, this);
        });
  }
  // Must follow the fill, because collected_ is counted inside its callback.
  ShowCount();
  ResetScroll();
}

void CollectionScreenControls::ShowCount() {
  if (collectedCount) collectedCount->text = CountText(collected_, total_, platform::Localisation::Current());
}

std::string CollectionScreenControls::CountText(int collected, int total, const std::string& language) {
  const std::string fraction = std::to_string(collected) + " / " + std::to_string(total);
  // The noun agrees with the total, not with the collected number: 0 / 1 bird, but 1 / 14 birds.
  if (language == platform::Localisation::kEnglish) return fraction + (total == 1 ? " bird" : " birds");
  // The genitive plural after a heading needs no agreement with the number.
  return "Surinkta paukščių: " + fraction;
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

// The count is the screen's own text; the others are the kit's, which follow the localisation
// layer themselves.
void CollectionScreenControls::SwitchLanguage() {
  // The count is written in the language Localisation reports at this moment, so the switch must
  // have taken effect before the call.
  ShowCount();
  widgets::LanguageButtons{lithuanianButton, englishButton}.SwapLanguageButtons();
}

void CollectionScreenControls::ToggleLanguageButtons() {
  widgets::LanguageButtons{lithuanianButton, englishButton}.ToggleLanguageButtons(
      platform::Localisation::Current());
}

}  // namespace glendrow::screens
