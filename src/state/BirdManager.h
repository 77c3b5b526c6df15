#pragma once
// Finds birds by id in the birds store (icon, name, description in a language) and carries the
// bird chosen in the collection to the bird and camera screens. A long-lived service of the start
// scene, registered like RouteAndObjectManager.

#include <cstdint>
#include <memory>
#include <string>

#include "content/BirdsData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Texture.h"

namespace glendrow::state {

class BirdManager : public platform::Component {
 public:
  static BirdManager* Instance() { return instance; }

  // The shared store; set in the scene.
  content::BirdsData* birdsData = nullptr;
  std::int32_t selectedCollectionBird = 0;
  std::shared_ptr<platform::Texture> selectedCollectionBirdTexture;

  void Start() override;
  void OnDestroy() override;

  // Lookups take the first bird of the id in store order; an unknown id gives an empty result.
  std::shared_ptr<platform::Texture> GetBirdTexture(int bird_id) const;
  // The icon of the selected object's bird.
  std::shared_ptr<platform::Texture> GetSelectedBirdTexture() const;
  // "English" gives the English text; every other language name the Lithuanian one.
  std::string GetBirdName(int bird_id, const std::string& language) const;
  std::string GetBirdDescription(int bird_id, const std::string& language) const;
  void SetBirdCollectionSelection(int bird_id);
  std::shared_ptr<platform::Texture> GetBirdCollectionSelection() const {
    return selectedCollectionBirdTexture;
  }

 private:
  std::shared_ptr<content::BirdData> FindBird(int bird_id) const;

  static inline BirdManager* instance = nullptr;
};

}  // namespace glendrow::state
