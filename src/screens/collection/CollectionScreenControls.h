#pragma once
// The bird collection: one tile per bird of the birds store, in store order, collected birds in
// colour and the others as black silhouettes under a lock; a collected tile opens the bird's
// screen. The list always holds at least the one tile made before any bird is looked at, so an
// empty store shows a single locked tile that ignores taps. A line above the tiles counts the
// collected birds of the store.

#include <string>
#include <vector>

#include "content/BirdsData.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

namespace glendrow::platform {
class ScrollRect;
class Text;
}  // namespace glendrow::platform

namespace glendrow::screens {

class BirdListItem;

class CollectionScreenControls : public platform::Component {
 public:
  // Scene settings.
  platform::Prefab tileTemplate;
  platform::GameObject* birdItemParent = nullptr;
  platform::ScrollRect* birdsScroll = nullptr;
  platform::GameObject* lithuanianButton = nullptr;
  platform::GameObject* englishButton = nullptr;
  platform::Text* collectedCount = nullptr;  // how many of the store's birds are collected

  // Taken from BirdManager at set-up.
  content::BirdsData* birdsData = nullptr;
  std::vector<BirdListItem*> spawnedBirds;

  void Start() override;
  // Whether the builder set every scene setting above (logged once when not).
  bool Wired() const;

  void SpawnBirds();
  void SpawnBirdsListItem();
  void ResetScroll();
  void OpenStartScreen();
  void SwitchLanguage();
  void ToggleLanguageButtons();
  // "3 / 14 birds" in English, "Surinkta paukščių: 3 / 14" otherwise.
  static std::string CountText(int collected, int total, const std::string& language);

 private:
  void ShowCount();

  int collected_ = 0, total_ = 0;
};

}  // namespace glendrow::screens
