/*
 * Runs the camera screen: its stickers, its strip of birds and its photo thumbnail. Start checks
 * the wiring, dresses the first sticker, fills the strip and shows the newest photo if there is
 * one. The shutter starts a coroutine that hides the controls, captures, waits for the file and
 * refreshes the thumbnail. A new thumbnail is first parked in waitingThumbnail_ with its crop in
 * waitingUv_, and Update moves both to the button once the pixels are no longer on their way.
 */
#include "screens/armode/ARModeControlls.h"

#include <ctime>

#include "content/BirdsData.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Texture.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Yield.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/images/PixelCache.h"
#include "screens/armode/ItemDragHandler.h"
#include "screens/common/BirdListItem.h"
#include "screens/common/RowSpawner.h"
#include "screens/common/SceneNames.h"
#include "screens/common/SceneWiring.h"
#include "screens/common/ScrollList.h"
#include "state/BirdManager.h"
#include "state/PhotoFiles.h"
#include "state/PlayerData.h"
#include "state/RouteAndObjectManager.h"

namespace glendrow::screens {
namespace {

using platform::Log;
using state::PhotoFiles;

constexpr float kSpawnSpread = 200;

}  // namespace

void ARModeControlls::Start() {
  Log::Information(PhotoFiles::Folder());
  // With incomplete wiring nothing below runs, and maxAmountOfObjects stays 0, so SpawnBird adds
  // no stickers either.
  if (!Wired()) return;
  auto* birdManager = state::BirdManager::Instance();
  birdsData = birdManager ? birdManager->birdsData : nullptr;
  auto* routes = state::RouteAndObjectManager::Instance();
  if (birdManager)
    ChangeBirdTexture(!routes || routes->selectedObject < 0 ? birdManager->selectedCollectionBirdTexture
                                                            : birdManager->GetSelectedBirdTexture());
  SpawnBirds();
  ListPhotos();
  if (!files.empty()) {
    gallery->SetActive(true);
    GetPictureAndShowIt();
  }
  // The limit includes the sticker that is there from the start, as spawnedBirdCount begins at 1:
  // with 12 birds, 11 more can be added. Without bird data the limit is 0 and none can.
  maxAmountOfObjects = birdsData ? std::int32_t(birdsData->birds->size()) : 0;
}

bool ARModeControlls::Wired() const {
  return SceneWiring(*this, "ARModeControlls")
      .Need("blink", blink)
      .Need("bird", bird)
      .Need("tileTemplate", bool(tileTemplate))
      .Need("stickerTemplate", bool(stickerTemplate))
      .Need("delete", deleteTarget)
      .Need("birdItemParent", birdItemParent)
      .Need("birdsScroll", birdsScroll)
      .Need("gallery", gallery)
      .Need("loadingCircle", loadingCircle)
      .Complete();
}

void ARModeControlls::ChangeBirdTexture(std::shared_ptr<platform::Texture> texture) {
  auto* image = bird->GetComponent<platform::RawImage>();
  // A bird object without a raw image keeps its look; the texture is simply dropped.
  if (!image) return;
  image->texture = std::move(texture);
  image->SetNativeSize();
}

void ARModeControlls::SpawnBirds() {
  SpawnBirdsListItem();
  const std::size_t count = birdsData ? birdsData->birds->size() : 0;
  RowSpawner<BirdListItem>(tileTemplate, birdItemParent, spawnedBirds)
      .Fill(count, [&](BirdListItem& tile, int i) {
        const int id = (*birdsData->birds)[i]->id;
        auto* player = state::PlayerData::Instance();
        // The second argument is true for a bird the player data does not report as collected.
        // Without player data it is true for each tile, and ChangePhotoBirdTexture then ignores
        // the taps on locked tiles.
        tile.setData(id, !(player && player->LoadBirdStatus(id)), this);
      });
  ResetScroll();
}

void ARModeControlls::SpawnBirdsListItem() {
  RowSpawner<BirdListItem>(tileTemplate, birdItemParent, spawnedBirds).SpawnRow();
}

void ARModeControlls::ResetScroll() {
  ScrollList::ResetScroll(*this, birdsScroll, birdItemParent);
}

void ARModeControlls::SpawnBird(std::shared_ptr<platform::Texture> texture) {
  const float dx = platform::Random::Range(-kSpawnSpread, kSpawnSpread);
  const float dy = platform::Random::Range(-kSpawnSpread, kSpawnSpread);
  if (spawnedBirdCount >= maxAmountOfObjects) return;
  platform::GameObject& sticker = platform::Instantiate(stickerTemplate, &gameObject());
  // The random offset, up to 200 either way on each axis, is added to the place the template gave
  // the sticker, so new stickers scatter around that spot instead of stacking on it.
  const platform::Vector3 at = sticker.transform().position();
  sticker.transform().SetPosition({at.x + dx, at.y + dy, 0});
  // The template function knows only its parent, so the scene's delete target is handed to each
  // copy here. A handler without one shows no target while its sticker is dragged.
  if (auto* handler = sticker.GetComponent<ItemDragHandler>()) handler->deleteTarget = deleteTarget;
  if (auto* image = sticker.GetComponent<platform::RawImage>()) {
    image->texture = std::move(texture);
    image->SetNativeSize();
  }
  spawnedBirdCount += 1;
}

void ARModeControlls::ScreenShot() {
  StartCoroutine(TakeAShot());
}

void ARModeControlls::ShowButtons(bool show) {
  for (platform::GameObject* control : buttons)
    if (control) control->SetActive(show);
  // Hidden whether the controls come or go: it belongs to a running drag, and ItemDragHandler
  // shows it again on the next movement.
  deleteTarget->SetActive(false);
}

void ARModeControlls::Blink() {
  if (auto* animator = blink->GetComponent<platform::Animator>()) animator->SetTrigger(kBlinkTrigger);
}

void ARModeControlls::ListPhotos() {
  files = PhotoFiles::List(PhotoFiles::Folder());
}

platform::Task ARModeControlls::TakeAShot() {
  // The controls go before the capture is requested and return only after the end of the frame,
  // because the picture is taken then and would otherwise include them. The flash waits for the
  // same reason.
  ShowButtons(false);
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const std::string fileName = PhotoFiles::NewShotName(PhotoFiles::Folder(), local);
  if (auto* capture = platform::ScreenCapture::Current())
    capture->CaptureScreenshot(PhotoFiles::PathOf(fileName));
  else
    Log::Error("screen capture unavailable - " + fileName);
  Log::Information("screen capture - " + fileName);
  co_await platform::WaitForEndOfFrame();

  Blink();
  ShowButtons(true);
  // The thumbnail is one of the buttons, so ShowButtons has just activated it; before the first
  // photo it has nothing to show and is hidden again.
  if (files.empty()) gallery->SetActive(false);
  loadingCircle->SetActive(true);
  co_await WaitForFile(fileName);

  loadingCircle->SetActive(false);
  // The folder is read again only after the wait, when the new file can be in the list; the first
  // photo of all makes the thumbnail appear here.
  ListPhotos();
  if (!files.empty()) gallery->SetActive(true);
  GetPictureAndShowIt();
}

platform::Task ARModeControlls::WaitForFile(std::string fileName) {
  // The lambda owns its copy of the path, since fileName is gone by the time the returned task
  // checks for the file.
  return PhotoFiles::WaitForFile([path = PhotoFiles::PathOf(fileName)] { return path; });
}

void ARModeControlls::GetPictureAndShowIt() {
  if (files.empty()) return;
  // The list may be out of date, so it is read again before a photo is opened, and it can turn out
  // empty this time.
  ListPhotos();
  if (files.empty()) return;
  auto picture = GetScreenshotImage(files.back());
  if (!picture) return;
  const std::optional<platform::Rect> square = PhotoFiles::ThumbnailUv(picture->width(), picture->height());
  // Nothing is parked unless the button has a raw image, which is why ShowThumbnailWhenDecoded can
  // use that image unchecked.
  if (!gallery->GetComponent<platform::RawImage>() || !square) return;
  waitingThumbnail_ = std::move(picture);
  // The crop is computed from this photo's size, so it waits beside the texture and the two reach
  // the button together. A newer photo replaces both.
  waitingUv_ = *square;
  decodeAhead_.Want({waitingThumbnail_});
  // Shows the photo at once if its pixels are not on their way; otherwise Update tries again each
  // frame.
  ShowThumbnailWhenDecoded();
}

void ARModeControlls::Update() {
  decodeAhead_.Collect();
  ShowThumbnailWhenDecoded();
}

void ARModeControlls::ShowThumbnailWhenDecoded() {
  if (!waitingThumbnail_ || platform::PixelCache::Instance().OnItsWay(waitingThumbnail_->id())) return;
  auto* image = gallery->GetComponent<platform::RawImage>();
  image->texture = std::move(waitingThumbnail_);
  image->uvRect = waitingUv_;
  waitingThumbnail_ = nullptr;
}

std::shared_ptr<platform::Texture> ARModeControlls::GetScreenshotImage(const std::string& path) {
  return PhotoFiles::Open(path);
}

void ARModeControlls::OpenStartScreen() {
  scene::Open(scene::kStart);
}

void ARModeControlls::OpenGalleryScene() {
  scene::Open(scene::kGallery);
}

}  // namespace glendrow::screens
