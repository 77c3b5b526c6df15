/*
 * Registers the first BirdManager as the shared instance and answers lookups by scanning the store
 * it points to. The selected object's icon is found through RouteAndObjectManager, whose object
 * supplies the bird id.
 */
#include "state/BirdManager.h"

#include "platform/engine/GameObject.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::state {

void BirdManager::Start() {
  // A later copy removes its whole object, so the first one keeps its state, including the bird
  // chosen in the collection.
  if (instance) {
    platform::Destroy(&gameObject());
    return;
  }
  instance = this;
  platform::DontDestroyOnLoad(&gameObject());
}

void BirdManager::OnDestroy() {
  // A removed copy also ends here; without the comparison it would clear the pointer to the
  // surviving manager.
  if (instance == this) instance = nullptr;
}

std::shared_ptr<content::BirdData> BirdManager::FindBird(int bird_id) const {
  if (!birdsData) return nullptr;
  for (const auto& bird : *birdsData->birds)
    if (bird->id == bird_id) return bird;
  return nullptr;
}

std::shared_ptr<platform::Texture> BirdManager::GetBirdTexture(int bird_id) const {
  auto bird = FindBird(bird_id);
  return bird ? bird->icon : nullptr;
}

std::shared_ptr<platform::Texture> BirdManager::GetSelectedBirdTexture() const {
  RouteAndObjectManager* routes = RouteAndObjectManager::Instance();
  auto object = routes ? routes->GetSelectedObject() : nullptr;
  return object ? GetBirdTexture(object->bird_id) : nullptr;
}

std::string BirdManager::GetBirdName(int bird_id, const std::string& language) const {
  auto bird = FindBird(bird_id);
  if (!bird) return {};
  return language == "English" ? bird->name_en : bird->name_lt;
}

std::string BirdManager::GetBirdDescription(int bird_id, const std::string& language) const {
  auto bird = FindBird(bird_id);
  if (!bird) return {};
  return language == "English" ? bird->description_en : bird->description_lt;
}

void BirdManager::SetBirdCollectionSelection(int bird_id) {
  // An unknown id replaces the earlier choice with null.
  selectedCollectionBirdTexture = GetBirdTexture(bird_id);
}

}  // namespace glendrow::state
