/*
 * Fills a bird tile and answers its tap. Both setData variants go through Fill, which stores the
 * lock state and the bird's number, then shows the picture and applies the lock; they differ only
 * in the screen pointer they keep. A tap on an unlocked tile passes the bird on through
 * BirdManager's selectedCollectionBird.
 */
#include "screens/common/BirdListItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/RawImage.h"
#include "screens/common/ImageSlot.h"
#include "screens/common/SceneNames.h"
#include "state/BirdManager.h"

namespace glendrow::screens {
namespace {

using state::BirdManager;

platform::RawImage* RawImageOf(platform::GameObject* object) {
  return object ? object->GetComponent<platform::RawImage>() : nullptr;
}

}  // namespace

void BirdListItem::SetBirdTexture(std::int32_t birdId) {
  platform::RawImage* image = RawImageOf(birdImage);
  BirdManager* birds = BirdManager::Instance();
  if (!image || !birds) return;
  // The icon keeps its native size; its scale fits it into the tile.
  ImageSlot::Of(*image).ShowAtNativeSize(birds->GetBirdTexture(birdId));
}

void BirdListItem::Fill(std::int32_t birdId, bool locked) {
  isLocked = locked;
  bird_id = birdId;
  SetBirdTexture(bird_id);
  // Locking has to follow the picture: ShowAtNativeSize sets the image's colour again, which would
  // wipe out the black tint.
  LockBird(isLocked);
}

void BirdListItem::setData(std::int32_t _bird_id, bool _isLocked, ARModeControlls* armc) {
  Fill(_bird_id, _isLocked);
  ARModeControls = armc;
}

void BirdListItem::setDataForCollection(std::int32_t _bird_Id, bool _isLocked,
                                        CollectionScreenControls* csc) {
  Fill(_bird_Id, _isLocked);
  CollectionControls = csc;
}

void BirdListItem::LockBird(bool locked) {
  if (!locked) return;  // a collected tile keeps the template's look
  if (lockedImage) lockedImage->SetActive(true);
  if (platform::RawImage* image = RawImageOf(birdImage)) image->SetColor(platform::Color::Black());
}

void BirdListItem::OpenBirdViewScene() {
  BirdManager* birds = BirdManager::Instance();
  if (isLocked || !birds) return;
  // Stored before the scene is opened, so the choice is already in place when that scene starts.
  birds->selectedCollectionBird = bird_id;
  scene::Open(scene::kBird);
}

}  // namespace glendrow::screens
