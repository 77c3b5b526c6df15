#pragma once
// A bird tile of the collection grid and of the camera's bird strip. A locked tile (a bird not yet
// collected) shows its picture in opaque black under the lock and ignores taps; a collected tile
// keeps the template's look. On the collection a collected tile opens the bird's screen; on the
// camera's strip it places a sticker of the bird (ChangePhotoBirdTexture, defined beside the camera
// screen it drives, so the kit includes no screen).

#include <cstdint>

#include "platform/engine/Component.h"

namespace glendrow::platform {
class GameObject;
}

namespace glendrow::screens {

class ARModeControlls;
class CollectionScreenControls;

class BirdListItem : public platform::Component {
 public:
  // Scene settings: the object with the picture's raw image, and the lock (hidden in the template).
  platform::GameObject* birdImage = nullptr;
  platform::GameObject* lockedImage = nullptr;
  ARModeControlls* ARModeControls = nullptr;
  CollectionScreenControls* CollectionControls = nullptr;
  // Locked from creation: a tile never filled ignores taps.
  bool isLocked = true;
  std::int32_t bird_id = 0;

  void SetBirdTexture(std::int32_t birdId);
  void setData(std::int32_t _bird_id, bool _isLocked, ARModeControlls* armc);
  void setDataForCollection(std::int32_t _bird_Id, bool _isLocked, CollectionScreenControls* csc);
  void LockBird(bool locked);
  void OpenBirdViewScene();
  void ChangePhotoBirdTexture();

 private:
  void Fill(std::int32_t birdId, bool locked);
};

}  // namespace glendrow::screens
