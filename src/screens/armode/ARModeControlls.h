#pragma once
// The camera screen's stickers, bird strip, shutter and gallery thumbnail. One sticker (`bird`)
// is there from the start: the selected object's bird, else the bird chosen on the bird screen. A
// collected bird's tile in the strip adds a sticker of it, up to as many stickers as the store
// has birds. A shot hides the controls, has the screen captured at the end of the frame into a
// new photo of the persistent data folder, flashes, and once the file is there shows the newest
// photo's middle square as the thumbnail. The thumbnail's photo is a screen-sized PNG: it is
// decoded on a worker, and the button keeps the thumbnail it shows until the new one has landed.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Task.h"
#include "platform/services/images/DecodeAhead.h"

namespace glendrow::content {
class BirdsData;
}
namespace glendrow::platform {
class RawImage;
class ScrollRect;
class Texture;
}  // namespace glendrow::platform

namespace glendrow::screens {

class BirdListItem;

class ARModeControlls : public platform::Component {
 public:
  static constexpr const char* kBlinkTrigger = "Blink";

  platform::GameObject* blink = nullptr;
  platform::GameObject* bird = nullptr;
  std::vector<platform::GameObject*> buttons;
  platform::Prefab tileTemplate;
  platform::Prefab stickerTemplate;
  platform::GameObject* deleteTarget = nullptr;  // the scene's `delete`
  platform::GameObject* birdItemParent = nullptr;
  platform::ScrollRect* birdsScroll = nullptr;
  content::BirdsData* birdsData = nullptr;
  std::vector<BirdListItem*> spawnedBirds;
  std::vector<std::string> files;
  platform::GameObject* gallery = nullptr;  // carries the thumbnail's raw image
  platform::GameObject* loadingCircle = nullptr;
  std::int32_t maxAmountOfObjects = 0;
  std::int32_t spawnedBirdCount = 1;

  void Start() override;
  void Update() override;

  void ChangeBirdTexture(std::shared_ptr<platform::Texture> texture);
  void SpawnBirds();
  void SpawnBirdsListItem();
  void ResetScroll();
  void SpawnBird(std::shared_ptr<platform::Texture> texture);
  void ScreenShot();
  void ShowButtons(bool show);
  void Blink();
  void GetPictureAndShowIt();
  std::shared_ptr<platform::Texture> GetScreenshotImage(const std::string& path);
  void OpenStartScreen();
  void OpenGalleryScene();

 private:
  bool Wired() const;
  void ListPhotos();
  platform::Task TakeAShot();
  platform::Task WaitForFile(std::string fileName);
  // Puts the waiting thumbnail on the button once its pixels are in (or its decode failed, so
  // that its own decode says why).
  void ShowThumbnailWhenDecoded();

  std::shared_ptr<platform::Texture> waitingThumbnail_;
  platform::Rect waitingUv_;
  platform::DecodeAhead decodeAhead_;
};

}  // namespace glendrow::screens
