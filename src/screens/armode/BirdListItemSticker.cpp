// The bird tile's one camera operation lives with the camera screen, which it drives: the kit's
// tile (screens/common/BirdListItem) knows no screen.
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "screens/armode/ARModeControlls.h"
#include "screens/common/BirdListItem.h"
#include "state/BirdManager.h"

namespace glendrow::screens {

void BirdListItem::ChangePhotoBirdTexture() {
  state::BirdManager* birds = state::BirdManager::Instance();
  if (isLocked || !ARModeControls || !birds) return;
  ARModeControls->SpawnBird(birds->GetBirdTexture(bird_id));
  // The flash stays in front of the new sticker.
  if (ARModeControls->blink) ARModeControls->blink->transform().SetAsLastSibling();
}

}  // namespace glendrow::screens
