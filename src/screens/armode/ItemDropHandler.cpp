/*
 * Removes the sticker dropped on this target, hides the target again and lowers the camera
 * screen's sticker count by one.
 */
#include "screens/armode/ItemDropHandler.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "screens/armode/ARModeControlls.h"

namespace glendrow::screens {

void ItemDropHandler::OnDrop(platform::PointerEventData& data) {
  platform::GameObject* dropped = data.pointerDrag;
  if (!dropped) return;
  dropped->transform().SetPosition(transform().position());
  if (auto* group = dropped->GetComponent<platform::CanvasGroup>()) group->alpha = kDroppedAlpha;
  platform::Destroy(dropped);
  gameObject().SetActive(false);
  // With armc unset the sticker is still removed; just the count is skipped.
  if (armc) armc->spawnedBirdCount -= 1;
}

}  // namespace glendrow::screens
