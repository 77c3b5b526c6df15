/*
 * Turns a tile into one bird: sets its picture, locks it if need be and keeps the id for later
 * taps. Both setData variants go through Fill and differ only in the screen they store.
 * ChangePhotoBirdTexture needs the camera screen from setData, while OpenBirdViewScene needs just
 * the id and BirdManager.
 */
#include "screens/collection/BirdListItem.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/RawImage.h"
#include "screens/armode/ARModeControlls.h"
#include "screens/common/SceneNames.h"
#include "state/BirdManager.h"

namespace glendrow::screens {
namespace {

using state::BirdManager;

}  // namespace

void BirdListItem::SetBirdTexture(std::int32_t birdId) {
  auto* image = birdImage ? birdImage->GetComponent<platform::RawImage>() : nullptr;
  if (!image || !BirdManager::Instance()) return;
  image->texture = BirdManager::Instance()->GetBirdTexture(birdId);
  // Comes after the texture is assigned, because the native size is that of the texture.
  image->SetNativeSize();
}

void BirdListItem::Fill(std::int32_t birdId, bool locked) {
  bird_id = birdId;
  isLocked = locked;
  SetBirdTexture(birdId);
  LockBird(locked);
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

// Locking goes one way: false changes nothing, so a collected bird needs a tile still fresh from
// the template.
void BirdListItem::LockBird(bool locked) {
  if (!locked) return;  // a collected tile keeps the template's look
  if (lockedImage) lockedImage->SetActive(true);
  if (auto* image = birdImage ? birdImage->GetComponent<platform::RawImage>() : nullptr)
    image->SetColor({0, 0, 0, 1});
}

void BirdListItem::OpenBirdViewScene() {
  if (isLocked || !BirdManager::Instance()) return;
  // Stored before the scene opens, because the bird screen reads it in its Start.
  BirdManager::Instance()->selectedCollectionBird = bird_id;
  scene::Open(scene::kBird);
}

void BirdListItem::ChangePhotoBirdTexture() {
  if (isLocked || !ARModeControls || !BirdManager::Instance()) return;
  ARModeControls->SpawnBird(BirdManager::Instance()->GetBirdTexture(bird_id));
  // The last sibling is drawn on top, so blink has to move behind the new sticker in the order to
  // keep covering it.
  if (ARModeControls->blink) ARModeControls->blink->transform().SetAsLastSibling();
}

}  // namespace glendrow::screens
