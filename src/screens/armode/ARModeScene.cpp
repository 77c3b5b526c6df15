/*
 * Builds the camera screen as objects under one canvas and wires them to the two components on it.
 * Build adds ARModeControlls and PhoneCamera first, because the helpers that follow capture them
 * or look them up. The order of creation is also the order of drawing, from the camera picture at
 * the back to the flash in front. Build stores the created objects in the fields of
 * ARModeControlls, together with BuildTile and BuildSticker, which that component uses later to
 * make strip tiles and further stickers.
 */
#include "screens/armode/ARModeScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "screens/armode/ARModeControlls.h"
#include "screens/armode/ItemDragHandler.h"
#include "screens/armode/ItemDropHandler.h"
#include "screens/armode/PhoneCamera.h"
#include "screens/common/BirdListItem.h"
#include "screens/common/BirdTile.h"
#include "screens/common/Buttons.h"
#include "screens/common/CameraView.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/LoadingIndicator.h"
#include "screens/common/ScreenCanvas.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScrollList.h"
#include "screens/common/Theme.h"
#include "screens/common/Transitions.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

constexpr float kBarHeight = theme::kCornerButtonSize + 40;
constexpr float kThumbnailSize = 260;
// These are scale factors, not sizes: a sticker 300 wide can be shown between 120 and 750 wide.
constexpr float kStickerLimitCeiling = 2.5f;
constexpr float kStickerLimitFloor = 0.4f;

// The live picture over the whole screen, a plain green until the camera delivers.
void CreateBackground(GameObject& canvas, PhoneCamera& camera) {
  CameraView picture = CameraView::Create(canvas, "Background");
  picture.image->texture = platform::MemoryTexture::Solid(9, 16, 0x1f4d36ff);
  // The scene's plain picture fills the screen; a camera picture is placed by PhoneCamera.
  camera.background = picture.image;
  camera.fit = picture.fit;
}

// The sticker's look and handling, shared by the first sticker and the template's copies.
GameObject& MakeSticker(GameObject& parent, const std::string& name) {
  GameObject& sticker = GameObject::CreateUI(name, &parent);
  // Starts 200 above the middle of the parent. The 300 by 300 size lasts only until
  // ARModeControlls assigns a texture and sets the native size.
  Layout::Place(sticker, {0.5f, 0.5f}, {0, 200}, {300, 300});
  sticker.AddComponent<platform::RawImage>();
  // ItemDragHandler looks this group up in Start and stops it blocking raycasts during a drag, so
  // that the delete target under the sticker can be hit.
  sticker.AddComponent<platform::CanvasGroup>();
  auto& handler = sticker.AddComponent<ItemDragHandler>();
  handler.birdScaleCeiling = kStickerLimitCeiling;
  handler.birdScaleFloor = kStickerLimitFloor;
  return sticker;
}

GameObject& CreateDeleteTarget(GameObject& canvas, ARModeControlls& controls) {
  platform::Image& face = Labels::CreateFill(canvas, "Delete", theme::kOnEmberDark.background);
  GameObject& target = face.gameObject();
  // Anchored to the top left corner, with the margin pointing inwards: right is positive and down
  // is negative. The thumbnail mirrors this in the top right corner.
  Layout::Place(target, {0, 1}, {theme::kMargin, -theme::kMargin}, {520, 200});
  Labels::Centre(Labels::CreateLocalised(target, "Label", {"Ištrinti", "Delete"}, theme::kButtonTextSize,
                                         theme::kOnEmberDark.text));
  target.AddComponent<ItemDropHandler>().armc = &controls;
  // Stays hidden until ItemDragHandler shows it during a drag.
  target.SetActive(false);
  return target;
}

GameObject& CreateThumbnail(GameObject& canvas) {
  GameObject& thumbnail = GameObject::CreateUI("Gallery", &canvas);
  Layout::Place(thumbnail, {1, 1}, {-theme::kMargin, -theme::kMargin}, {kThumbnailSize, kThumbnailSize});
  thumbnail.AddComponent<platform::RawImage>();
  // The gallery screen is still to come: the thumbnail opens it once this build has it.
  if (scene::Exists(scene::kGallery)) {
    // The component is looked up on the canvas and captured as a pointer, so it must have been
    // added before the thumbnail is created, as Build does.
    auto* controls = canvas.GetComponent<ARModeControlls>();
    thumbnail.AddComponent<platform::Button>().onClick.AddListener(
        [controls] { controls->OpenGalleryScene(); });
  }
  // Hidden until ARModeControlls finds a photo, at the start or after a shot.
  thumbnail.SetActive(false);
  return thumbnail;
}

GameObject& CreateLoadingCircle(GameObject& canvas) {
  GameObject& circle = LoadingIndicator::Create(canvas);
  // Both objects hang from the same corner, so half the difference in size centres the circle: one
  // 60 wide would sit (260 - 60) / 2 = 100 further in than the thumbnail's edge.
  const float inset =
      theme::kMargin + (kThumbnailSize - LoadingIndicator::kSize) / 2;  // over the thumbnail's middle
  Layout::Place(circle, {1, 1}, {-inset, -inset}, {LoadingIndicator::kSize, LoadingIndicator::kSize});
  return circle;
}

ScrollList CreateStrip(GameObject& canvas) {
  // The strip starts one gap above the bar, and its top inset takes up whatever height is left
  // over. On a canvas 1920 high with bottom at 300, the top inset is 1320, which leaves exactly
  // the strip's 300.
  const float bottom = theme::kMargin + kBarHeight + theme::kGap;
  return ScrollList::Create(canvas, "BirdsStrip",
                            {0, bottom, 0, Layout::CanvasSize().y - bottom - ARModeScene::kStripHeight},
                            ListLayout::Horizontal());
}

// Back, shutter and camera swap along the bottom; returns them for the controls hidden in a shot.
std::vector<GameObject*> CreateBar(GameObject& canvas, ARModeControlls& controls, PhoneCamera& camera) {
  // The handlers of this bar hold references to components, not copies. Those components sit on
  // the same canvas as the buttons, so they must not be removed while the buttons can still be
  // tapped.
  platform::Button& back = ScreenFrame::CreateBackButton(canvas, {"\u2039 Atgal", "\u2039 Back"},
                                                         [&camera] { camera.OpenStartScreen(); });
  platform::Button& shutter = Buttons::Create(canvas, "ShutterButton", {"Fotografuoti", "Take photo"},
                                              [&controls] { controls.ScreenShot(); });
  platform::Button& swap = Buttons::Create(
      canvas, "SwapButton", {"Kamera", "Camera"}, [&camera] { camera.SwapCameras(); },
      ButtonStyle::Secondary);
  // The row spans the column less one margin on either side: a column of 1000 with margins of 40
  // gives 920.
  Buttons::PlaceRow({&back, &shutter, &swap}, Layout::ColumnWidth() - 2 * theme::kMargin, kBarHeight,
                    theme::kMargin);
  return {&back.gameObject(), &shutter.gameObject(), &swap.gameObject()};
}

}  // namespace

GameObject& ARModeScene::BuildTile(GameObject* parent) {
  // The tile gets 280, which is 20 less than the strip.
  BirdTile tile = BirdTile::Create(*parent, "BirdTile", kStripHeight - 20);
  auto& item = tile.tile->AddComponent<BirdListItem>();
  item.birdImage = &tile.picture.image->gameObject();
  item.lockedImage = tile.lockedImage;
  // The capture refers to the component on the tile object, not to the local BirdTile, so it
  // remains valid after this function returns.
  tile.button->onClick.AddListener([&item] { item.ChangePhotoBirdTexture(); });
  return *tile.tile;
}

GameObject& ARModeScene::BuildSticker(GameObject* parent) {
  return MakeSticker(*parent, "Sticker");
}

void ARModeScene::Build(content::ContentStores&) {
  GameObject& canvas = ScreenCanvas::Create();
  auto& controls = canvas.AddComponent<ARModeControlls>();
  auto& camera = canvas.AddComponent<PhoneCamera>();
  CreateBackground(canvas, camera);
  // Created between the background and the controls, so the first sticker covers the camera
  // picture but not the buttons.
  controls.bird = &MakeSticker(canvas, "Bird");
  ScrollList strip = CreateStrip(canvas);
  controls.buttons = CreateBar(canvas, controls, camera);
  // The strip, and the thumbnail below, join the bar's buttons so that ShowButtons hides them
  // during a shot too.
  controls.buttons.push_back(strip.root);
  controls.gallery = &CreateThumbnail(canvas);
  controls.buttons.push_back(controls.gallery);
  controls.loadingCircle = &CreateLoadingCircle(canvas);
  controls.deleteTarget = &CreateDeleteTarget(canvas, controls);
  // The first sticker is older than the delete target, so the link can only be made now. Later
  // stickers receive theirs in SpawnBird.
  controls.bird->GetComponent<ItemDragHandler>()->deleteTarget = controls.deleteTarget;
  controls.birdItemParent = strip.content;
  controls.birdsScroll = strip.scroll;
  controls.tileTemplate = BuildTile;
  controls.stickerTemplate = BuildSticker;
  // Created last to lie over everything else; ChangePhotoBirdTexture moves it to the front again
  // after adding a sticker. It is given the trigger name that Blink fires.
  controls.blink = &Transitions::CreateFlash(canvas, ARModeControlls::kBlinkTrigger);
}

}  // namespace glendrow::screens
