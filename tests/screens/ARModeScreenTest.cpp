// The camera screen on a real engine: the real scene builder, a scripted camera service, photos in
// a temp folder written by a capture that encodes a picture the way the renderer's does.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/render/RenderFixture.h"
#include "platform/render/ScreenCapture.h"
#include "platform/services/camera/CameraFeed.h"
#include "platform/services/camera/ScriptedCamera.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/images/PixelCache.h"
#include "platform/services/storage/Files.h"
#include "screens/RoutesObjectsFixture.h"
#include "screens/armode/ARModeControlls.h"
#include "screens/armode/ARModeScene.h"
#include "screens/armode/ItemDragHandler.h"
#include "screens/armode/ItemDropHandler.h"
#include "screens/armode/PhoneCamera.h"
#include "screens/common/BirdListItem.h"
#include "state/PhotoFiles.h"

namespace glendrow::test {
namespace {

namespace fs = std::filesystem;
using platform::GameObject;
using screens::ARModeControlls;
using screens::PhoneCamera;

// Writes a small picture for every capture, recording whether the controls were hidden then.
class PictureCapture : public platform::ScreenCapture {
 public:
  // Asked at the moment of each capture. While it is empty, pictures are still written but nothing
  // is recorded.
  std::function<bool()> controlsHidden;
  std::vector<bool> hiddenAtCapture;

  void CaptureScreenshot(const std::string& path) override {
    if (controlsHidden) hiddenAtCapture.push_back(controlsHidden());
    platform::ImageCodec::EncodePng(ReadLastFrame(), path);
  }
  platform::PixelBuffer ReadLastFrame() override {
    // The thumbnail checks rest on this size: a portrait picture of 540 x 960, from which a square
    // has to be cut.
    auto solid = platform::MemoryTexture::Solid(540, 960, 0x8899aaff);
    return *solid->Pixels();
  }
};

// Puts this test's files, camera and capture in place as the process-wide instances, so the real
// scene finds them when it is opened. The scene itself comes from the builder registered in the
// constructor. A test changes its surroundings through the members below, before or after opening
// the scene.
class ARModeScreenTest : public RoutesObjectsFixture {
 protected:
  ARModeScreenTest() {
    fs::create_directories(photos);
    platform::Files::SetInstance(&files);
    platform::CameraService::SetInstance(&camera);
    platform::ScreenCapture::SetCurrent(&capture);
    platform::CameraFeed::AddFrameHook(f.engine);
    // A fixed seed, so that random draws come out the same in each run.
    platform::Random::InitState(7);
    f.engine.scenes().Register("ARMode", [this](platform::Scene&) { screens::ARModeScene::Build(stores); });
  }
  // The engine goes down first, while the services its objects use are still in place. The
  // instances point at members of this fixture, which are destroyed after this body, so they must
  // be cleared here.
  ~ARModeScreenTest() override {
    f.engine.Shutdown();
    platform::ScreenCapture::SetCurrent(nullptr);
    platform::CameraService::SetInstance(nullptr);
    platform::Files::SetInstance(nullptr);
  }

  // Three birds, the first two collected; one route whose object 0 has bird 2.
  void FillThreeBirds() {
    Fill({{1, "Maršrutas", "Route", {{10, "Objektas", "Object", 2}}}}, {1, 2, 3});
    // The icons are separate textures, and the first two are kept so that tests can compare by
    // identity which bird a sticker shows. Bird 3 stays uncollected, which gives the strip a
    // locked tile.
    icon1 = GiveIcon(1, 100, 80);
    icon2 = GiveIcon(2, 120, 90);
    GiveIcon(3, 140, 70);
    Collect(1), Collect(2);
  }
  static void Collect(int birdId) { state::PlayerData::Instance()->SaveBirdStatus(birdId, true, true); }

  // Looked up afresh at each call, because opening the scene again builds new controls. ARMode
  // must be open, as the result is dereferenced unchecked.
  ARModeControlls& controls() { return *platform::FindObjectOfType<ARModeControlls>(); }
  PhoneCamera& phone() { return *platform::FindObjectOfType<PhoneCamera>(); }
  std::shared_ptr<platform::Texture> firstSticker() {
    return Find("Canvas/Bird")->GetComponent<platform::RawImage>()->texture;
  }
  // The sticker the scene starts with is named Bird and is not in this list, so with it in place
  // the list is one shorter than spawnedBirdCount. A sticker already marked for destruction is
  // left out even if it is still a child.
  std::vector<GameObject*> Stickers() {
    std::vector<GameObject*> found;
    for (GameObject* child : Find("Canvas")->transform().children())
      if (child->name() == "Sticker" && !child->pendingDestroy()) found.push_back(child);
    return found;
  }
  // Calls the tile's handler directly, without a pointer event. An index past the end of the strip
  // throws.
  void TapTile(int index) { controls().spawnedBirds.at(index)->ChangePhotoBirdTexture(); }
  // False both when nothing is found at the path and when the object, or a parent of it, is
  // inactive.
  bool Shown(const std::string& path) {
    GameObject* object = Find(path);
    return object && object->activeInHierarchy();
  }

  // Has to stay first: members are initialised in the order of declaration, and photos and files
  // both take their paths from it.
  TempDir folders;
  fs::path photos = folders.path() / "files";
  platform::Files files{photos.string(), folders.str()};
  platform::ScriptedCamera camera;
  PictureCapture capture;
  std::shared_ptr<platform::Texture> icon1, icon2;
};

TEST_F(ARModeScreenTest, FirstStickerFollowsTheSelectedObjectElseTheBirdScreensChoice) {
  struct Case {
    int selectedObject;
    bool birdScreenUsed;
    int expectedBird;  // 2: the object's bird, 1: the bird screen's
  };
  FillThreeBirds();
  // Object 0 has bird 2, so the first row gives icon2. With -1 no object is selected and the bird
  // screen's icon1 is used. When both are there, the object wins.
  for (const Case& c : std::vector<Case>{{0, false, 2}, {-1, true, 1}, {0, true, 2}}) {
    Open("Start");
    // The choices are set between opening Start and loading ARMode, because the first sticker's
    // texture is read right after the load.
    state::BirdManager::Instance()->selectedCollectionBirdTexture = c.birdScreenUsed ? icon1 : nullptr;
    manager()->selectedRoute = 0;
    manager()->selectedObject = c.selectedObject;
    Load("ARMode");
    EXPECT_EQ(firstSticker(), c.expectedBird == 2 ? icon2 : icon1) << c.selectedObject << c.birdScreenUsed;
  }
}

TEST_F(ARModeScreenTest, StickersUpToTheStoreSizeAndDeletingMakesRoom) {
  FillThreeBirds();
  Open("ARMode", 0, 0);
  ARModeControlls& screen = controls();
  ASSERT_EQ(screen.spawnedBirds.size(), 3u);
  // The limit equals the number of birds in the store, here three, collected or not.
  EXPECT_EQ(screen.maxAmountOfObjects, 3);
  EXPECT_FALSE(screen.spawnedBirds[0]->isLocked);
  EXPECT_TRUE(screen.spawnedBirds[2]->isLocked);
  EXPECT_TRUE(screen.spawnedBirds[2]->lockedImage->activeSelf());

  // The count stays at 1, which is the sticker the scene starts with.
  TapTile(2);  // locked
  EXPECT_EQ(screen.spawnedBirdCount, 1);
  // The first two taps bring the count from 1 to 3, and the last one changes nothing.
  TapTile(0), TapTile(1), TapTile(0);  // the third is over the limit
  EXPECT_EQ(screen.spawnedBirdCount, 3);
  ASSERT_EQ(Stickers().size(), 2u);
  EXPECT_EQ(Stickers()[1]->GetComponent<platform::RawImage>()->texture, icon2);
  // Later children are drawn over earlier ones, so a new sticker has to go in before the flash and
  // not after it.
  EXPECT_EQ(Find("Canvas")->transform().children().back(), screen.blink) << "the flash stays in front";
  // Placed within 200 of where the template puts a sticker, and handed the delete target.
  for (GameObject* sticker : Stickers()) {
    EXPECT_EQ(sticker->GetComponent<screens::ItemDragHandler>()->deleteTarget, screen.deleteTarget);
    EXPECT_LE(std::abs(sticker->rectTransform()->anchoredPosition().x), 200.f);
  }

  // The drop is made by hand: the target is switched on as it would be during a drag, and the
  // dragged sticker is named in the event. The checks wait for one step, by which time the sticker
  // is gone and the count is down from 3 to 2.
  platform::PointerEventData drop;
  drop.pointerDrag = Stickers()[0];
  screen.deleteTarget->SetActive(true);
  screen.deleteTarget->GetComponent<screens::ItemDropHandler>()->OnDrop(drop);
  f.Step();
  EXPECT_EQ(screen.spawnedBirdCount, 2);
  EXPECT_EQ(Stickers().size(), 1u);
  EXPECT_FALSE(screen.deleteTarget->activeSelf());
  // The deleted sticker has made room, so this tap is accepted and the count is 3 again.
  TapTile(1);
  EXPECT_EQ(screen.spawnedBirdCount, 3);
}

TEST_F(ARModeScreenTest, StripOfAnEmptyOrALargeStore) {
  struct Case {
    int birds;
    std::size_t tiles;
  };
  // An empty store still shows one tile, and that tile is locked. A store of 500 gives 500 tiles.
  for (const Case& c : std::vector<Case>{{0, 1}, {500, 500}}) {
    stores.birds.clearBirds();
    std::vector<int> ids;
    for (int i = 1; i <= c.birds; ++i) ids.push_back(i);
    Fill({}, ids);
    // Only the bird with the highest id is collected, so the first tile is locked in both cases
    // and the last is open only in the large store.
    if (c.birds) Collect(c.birds);
    Open("ARMode");
    ARModeControlls& screen = controls();
    ASSERT_EQ(screen.spawnedBirds.size(), c.tiles) << c.birds;
    EXPECT_EQ(screen.maxAmountOfObjects, c.birds);
    EXPECT_TRUE(screen.spawnedBirds.front()->isLocked);
    // With 500 birds the count goes from 1 to 2. With none the tile is locked and the count stays
    // 1.
    TapTile(int(c.tiles) - 1);  // the one collected bird, or the empty store's unfilled tile
    EXPECT_EQ(screen.spawnedBirdCount, c.birds ? 2 : 1) << c.birds;
    // Whether the strip scrolls is read two frames later, not straight after opening.
    f.Steps(2);
    EXPECT_EQ(screen.birdsScroll->enabled(), c.birds > 3) << "a strip that fits does not scroll";
  }
}

TEST_F(ARModeScreenTest, CameraChoiceByFacing) {
  struct Case {
    std::vector<platform::CameraDevice> devices;
    bool available;
    const char* log;
  };
  // The flag of a device says that it faces front. A front camera alone is not used and gets a
  // message of its own, different from the one for no camera at all; with both present the back
  // one is chosen.
  const std::vector<Case> cases{
      {{}, false, "No camera detected"},
      {{{"front", true}}, false, "Unable to find backcam"},
      {{{"back", false}}, true, nullptr},
      {{{"back", false}, {"front", true}}, true, nullptr},
  };
  FillThreeBirds();
  for (const Case& c : cases) {
    camera.SetDevices(c.devices);
    // Set up before Open, because the message is logged while the scene opens.
    platform::LogCapture log;
    Open("ARMode", 0, 0);
    PhoneCamera& cam = phone();
    EXPECT_EQ(cam.camAvailable, c.available) << c.devices.size();
    if (c.log) {
      EXPECT_EQ(log.Count(c.log), 1) << c.log;
    }
    if (c.available) {
      EXPECT_EQ(cam.currentCam->deviceName(), "back");
      EXPECT_EQ(cam.background->texture, cam.currentCam->texture());
    } else {
      EXPECT_EQ(cam.background->texture, cam.defaultbBackground) << "the scene's picture stays";
    }
  }
}

TEST_F(ARModeScreenTest, ACameraThatGoesKeepsItsLastPictureAndTheScreenWorks) {
  FillThreeBirds();
  // An unusual size, so that the width alone tells this picture from another one.
  camera.ShowPicture(*platform::MemoryTexture::Solid(64, 36, 0x204060ff)->Pixels());
  Open("ARMode", 0, 0);
  const auto& shown = phone().background->texture;
  ASSERT_EQ(shown->width(), 64);
  platform::LogCapture log;
  platform::CameraService::SetInstance(nullptr);  // unplugged
  f.Steps(3);
  EXPECT_TRUE(log.Contains("could not be opened")) << "said, not silent";
  EXPECT_EQ(phone().background->texture, shown);
  EXPECT_EQ(shown->width(), 64) << "the last picture stays";
  // With the camera gone, a shot must still end in a file and a tap must still add a sticker,
  // taking the count from 1 to 2.
  controls().ScreenShot();
  f.Steps(12, 0.25);
  EXPECT_EQ(state::PhotoFiles::List(photos.string()).size(), 1u);
  TapTile(0);
  EXPECT_EQ(controls().spawnedBirdCount, 2);
}

TEST_F(ARModeScreenTest, PictureCoversTheScreenInProportionMirroredAndTurned) {
  FillThreeBirds();
  camera.ShowPicture(*platform::MemoryTexture::Solid(640, 480, 0x808080ff)->Pixels());
  camera.SetVerticallyMirrored(true);
  camera.SetRotationAngle(90);
  Open("ARMode", 0, 0);
  // One frame lets the screen take over the camera's size, mirroring and angle.
  f.Step(0.05);
  // Mirroring shows as a y scale of -1, and the camera's 90 degrees are undone by turning the
  // picture by -90.
  const platform::Transform& picture = phone().background->transform();
  EXPECT_FLOAT_EQ(picture.localScale().x, 1);
  EXPECT_FLOAT_EQ(picture.localScale().y, -1);
  EXPECT_FLOAT_EQ(picture.localRotation(), -90);
  EXPECT_FLOAT_EQ(phone().fit->aspectRatio, 3.f / 4) << "a 4:3 picture turned a quarter";
  // The size before turning: 1920 x 1080 turned a quarter covers a screen of 1080 x 1920.
  const platform::Vector2 own = phone().background->rectTransform()->rect().size();
  EXPECT_FLOAT_EQ(own.x, 1920) << "laid along the screen's height";
  EXPECT_FLOAT_EQ(own.y, 1080);
  // uvRect times the source size is the part of the picture that is shown, and divided by the
  // layout size it gives source pixels per unit. Both directions must agree. For example, all 640
  // columns over 1920 and 360 of the 480 rows over 1080 are both one third.
  const platform::Rect uv = phone().background->uvRect;
  EXPECT_NEAR((uv.width * 640 / own.x) / (uv.height * 480 / own.y), 1, 1e-4) << "not stretched";
}

TEST_F(ARModeScreenTest, SwappingUsesOnlyTheFirstTwoCameras) {
  struct Case {
    std::vector<platform::CameraDevice> devices;
    std::vector<std::string> afterSwaps;
  };
  // With one camera a swap stays on it. From "c", which is neither of the first two, a swap goes
  // to "a"; after that "b" and "a" take turns and "c" does not come back.
  const std::vector<Case> cases{
      {{{"a", false}}, {"a", "a"}},
      {{{"a", false}, {"b", false}, {"c", false}}, {"a", "b", "a"}},  // starts on the last, "c"
  };
  FillThreeBirds();
  for (const Case& c : cases) {
    camera.SetDevices(c.devices);
    Open("ARMode", 0, 0);
    std::vector<std::string> seen;
    for (std::size_t i = 0; i < c.afterSwaps.size(); ++i) {
      phone().SwapCameras();
      seen.push_back(phone().currentCam->deviceName());
    }
    EXPECT_EQ(seen, c.afterSwaps);
  }
}

TEST_F(ARModeScreenTest, AShotWritesAPhotoWithoutControlsAndShowsItsMiddle) {
  FillThreeBirds();
  Open("ARMode", 0, 0);
  ARModeControlls& screen = controls();
  // Runs inside each capture and gives true only if all the buttons and the delete target are
  // inactive at that moment. It holds screen by reference, so the scene must stay open while shots
  // are taken.
  capture.controlsHidden = [&] {
    for (GameObject* control : screen.buttons)
      if (control->activeSelf()) return false;
    return !screen.deleteTarget->activeSelf();
  };
  EXPECT_FALSE(Shown("Canvas/Gallery")) << "no photos yet";
  platform::LogCapture log;
  screen.ScreenShot();
  screen.ScreenShot();  // a second shot in the same second
  // Half a second in, the picture has been taken but the wait for its file is still on, so the
  // controls are back while the loading circle shows and the gallery button does not.
  f.Step(0.5);
  EXPECT_TRUE(Shown("Canvas/ShutterButton")) << "the controls come back after the frame";
  EXPECT_FALSE(screen.deleteTarget->activeSelf()) << "but not the delete target";
  EXPECT_TRUE(Shown("Canvas/LoadingCircle"));
  EXPECT_FALSE(Shown("Canvas/Gallery"));
  // Twelve steps of 0.25 make three seconds of engine time, enough for both waits to end and the
  // thumbnail to be shown.
  f.Steps(12, 0.25);
  EXPECT_EQ(capture.hiddenAtCapture, (std::vector<bool>{true, true}));
  EXPECT_EQ(state::PhotoFiles::List(photos.string()).size(), 2u) << "neither photo overwrote the other";
  // One line for each of the two shots: each wait logs its first check as second 0.
  EXPECT_EQ(log.Count("0 second"), 2);
  EXPECT_EQ(log.Count("1 second"), 0) << "a file found at the first check ends the wait";
  EXPECT_FALSE(Shown("Canvas/LoadingCircle"));
  ASSERT_TRUE(Shown("Canvas/Gallery"));
  EXPECT_EQ(Find("Canvas/Gallery")->GetComponent<platform::Button>(), nullptr)
      << "no gallery screen to open yet";
  const auto* thumbnail = Find("Canvas/Gallery")->GetComponent<platform::RawImage>();
  ASSERT_NE(thumbnail->texture, nullptr);
  EXPECT_EQ(thumbnail->texture->width(), 540);
  // A 540 x 960 photo: the square is clamped to 540, from (0, 210).
  EXPECT_FLOAT_EQ(thumbnail->uvRect.y, 210.f / 960);
  // The whole width is used, hence 1, and 540 of 960 rows give 0.5625. The start at 210 / 960 =
  // 0.21875 leaves an equal strip above and below the square.
  EXPECT_FLOAT_EQ(thumbnail->uvRect.width, 1);
  EXPECT_FLOAT_EQ(thumbnail->uvRect.height, 540.f / 960);
}

// With every frame drawn by the software renderer, neither the thumbnail of the photo there at the
// start nor that of a new shot is decoded on the thread that draws: each screen-sized PNG is
// decoded on the decode-ahead worker before the frame that shows it.
TEST_F(ARModeScreenTest, ThumbnailsAreDecodedOffTheDrawingThreadBeforeTheyAreDrawn) {
  FillThreeBirds();
  // Pixels cached by an earlier test could otherwise make a thumbnail look decoded ahead.
  platform::PixelCache::Instance().Clear();
  // Written before the scene opens, so that there is a photo to show from the start.
  platform::ImageCodec::EncodePng(capture.ReadLastFrame(),
                                  (photos / "Screenshot01-01-2030-00-00-00.png").string());
  auto renderer = platform::test::DrawingEveryFrame(f.engine);
  ASSERT_TRUE(renderer);
  // The count covers this thread alone and is taken before the scene opens. Finding it unchanged
  // at the end shows that neither thumbnail was decoded here, although both are in the cache.
  const long before = platform::ImageCodec::DecodesOnThisThread();
  Open("ARMode", 0, 0);
  const auto* thumbnail = Find("Canvas/Gallery")->GetComponent<platform::RawImage>();
  ASSERT_NE(thumbnail->texture, nullptr);
  // A copy of the pointer, not a reference to the field: it still names the old texture when the
  // field gets the new one, and keeps that texture alive so its address cannot be used again.
  const auto first = thumbnail->texture;
  EXPECT_TRUE(platform::PixelCache::Instance().Contains(first->id()))
      << "the first thumbnail is shown decoded";
  const int uploads = renderer->Stats().textureUploads;
  controls().ScreenShot();
  f.Steps(12, 0.25);
  ASSERT_EQ(state::PhotoFiles::List(photos.string()).size(), 2u);
  ASSERT_NE(thumbnail->texture, first) << "the new photo is the thumbnail";
  EXPECT_TRUE(platform::PixelCache::Instance().Contains(thumbnail->texture->id()));
  EXPECT_EQ(platform::ImageCodec::DecodesOnThisThread(), before);
  EXPECT_GT(renderer->Stats().textureUploads, uploads) << "the new thumbnail was drawn";
}

TEST_F(ARModeScreenTest, AShotThatCannotBeWrittenIsLoggedAndTheScreenGoesOn) {
  FillThreeBirds();
  Open("ARMode", 0, 0);
  // The data folder's place taken by a file: nothing can be written under it, as on a full disk.
  fs::remove_all(photos);
  // A plain file now has the folder's name, so any path below it fails to open, even for root.
  // This is done after Open, so the scene itself started with a usable folder.
  std::ofstream(photos) << "x";
  platform::LogCapture log;
  controls().ScreenShot();
  // 30 steps of 0.25 make 7.5 seconds, longer than the wait lasts, so a sixth check would have
  // shown up in the log.
  f.Steps(30, 0.25);
  EXPECT_TRUE(log.Contains("PNG")) << "the failed write says so";
  // Checks are numbered from 0, so the fifth and last one logs 4.
  EXPECT_EQ(log.Count("4 second"), 1) << "the wait gives up after five checks";
  EXPECT_EQ(log.Count("5 second"), 0);
  EXPECT_TRUE(Shown("Canvas/ShutterButton"));
  EXPECT_FALSE(Shown("Canvas/LoadingCircle"));
  EXPECT_FALSE(Shown("Canvas/Gallery"));
}

TEST_F(ARModeScreenTest, APhotoThatDoesNotDecodeLeavesTheThumbnailAlone) {
  FillThreeBirds();
  // The name alone makes this file count as a photo. The gallery button is therefore shown, while
  // the texture stays null and one message is logged.
  std::ofstream(photos / "Screenshot01-01-2030-00-00-00.png") << "not a picture";
  platform::LogCapture log;
  Open("ARMode", 0, 0);
  EXPECT_TRUE(Shown("Canvas/Gallery"));
  EXPECT_EQ(Find("Canvas/Gallery")->GetComponent<platform::RawImage>()->texture, nullptr);
  EXPECT_EQ(log.Count("texture is null"), 1);
}

TEST_F(ARModeScreenTest, WayBackFollowsTheBirdScreensChoice) {
  FillThreeBirds();
  Open("ARMode", 0, 0);
  phone().OpenStartScreen();
  // The camera stops within the call itself, before any scene change is carried out.
  EXPECT_FALSE(phone().currentCam->isPlaying());
  f.Steps(2);
  EXPECT_EQ(activeScene(), "ARMode") << "ObjectFound is not in this build: logged, not loaded";
  // With a bird chosen on the bird screen, the way back leads to Collection instead. An empty
  // scene is registered under that name so that the load can succeed.
  state::BirdManager::Instance()->selectedCollectionBirdTexture = icon1;
  f.engine.scenes().Register("Collection", [](platform::Scene&) {});
  phone().OpenStartScreen();
  f.Steps(2);
  EXPECT_EQ(activeScene(), "Collection");
}

TEST_F(ARModeScreenTest, ScaleLimitsKeepTheMirroring) {
  struct Case {
    float ceiling, floor, x;
    platform::Vector3 after;
  };
  // An x of 3 is over the ceiling of 2 and becomes 2; 0.2 is under the floor and becomes 0.5. The
  // size of x is what is compared, so -3 becomes -2 while y stays positive. At a limit all three
  // parts are replaced, z by 1 at the ceiling and by 2 at the floor. Within the limits, and at an
  // x of 0, y and z keep their 7.
  const std::vector<Case> cases{
      {2, 0.5f, 3, {2, 2, 1}},   {2, 0.5f, 0.2f, {0.5f, 0.5f, 2}},
      {2, 0.5f, -3, {-2, 2, 1}}, {2, 0.5f, -0.2f, {-0.5f, 0.5f, 2}},
      {2, 0.5f, 1, {1, 7, 7}},   {2, 0.5f, -1, {-1, 7, 7}},
      {2, 0.5f, 0, {0, 7, 7}},   {0.5f, 2, 1, {2, 2, 2}},  // a ceiling below the floor: the floor wins
  };
  FillThreeBirds();
  Open("ARMode", 0, 0);
  for (const Case& c : cases) {
    // Each case gets a sticker of its own, because the limit vectors are computed at set-up. The
    // limits have to be written before the first step, as later changes would not reach them.
    GameObject& sticker = platform::Instantiate(screens::ARModeScene::BuildSticker, Find("Canvas"));
    auto* handler = sticker.GetComponent<screens::ItemDragHandler>();
    handler->birdScaleCeiling = c.ceiling, handler->birdScaleFloor = c.floor;
    f.Step();  // set-up computes the vectors
    // y and z get 7, a value none of the limits has, so it shows whether they were replaced.
    sticker.transform().SetLocalScale({c.x, 7, 7});
    f.Step();  // the limit step runs after the frame's other steps
    const platform::Vector3 s = sticker.transform().localScale();
    // Exact comparison is fine here, as the expected numbers are limits or inputs carried over
    // without arithmetic.
    EXPECT_TRUE(s.x == c.after.x && s.y == c.after.y && s.z == c.after.z)
        << c.x << " became (" << s.x << ", " << s.y << ", " << s.z << ")";
    platform::Destroy(&sticker);
  }
}

TEST_F(ARModeScreenTest, TapMirrorsAndTwoTapsRestore) {
  FillThreeBirds();
  Open("ARMode", 0, 0);
  GameObject* sticker = Find("Canvas/Bird");
  auto* handler = sticker->GetComponent<screens::ItemDragHandler>();
  platform::PointerEventData tap;
  // The tap changes the sign of x and leaves its size, so two taps give back 1.5.
  sticker->transform().SetLocalScale({1.5f, 1.5f, 1});
  handler->OnPointerClick(tap);
  EXPECT_FLOAT_EQ(sticker->transform().localScale().x, -1.5f);
  handler->OnPointerClick(tap);
  EXPECT_FLOAT_EQ(sticker->transform().localScale().x, 1.5f);
  sticker->transform().SetLocalScale({9, 9, 1});
  f.Step();  // clamped to the scene's ceiling
  const float ceiling = handler->birdScaleCeiling;
  // The tap turns the clamped x into -ceiling. The limit step that follows must take its size and
  // not its sign, or the mirrored sticker would count as too small.
  handler->OnPointerClick(tap);
  f.Step();
  EXPECT_FLOAT_EQ(sticker->transform().localScale().x, -ceiling) << "a clamped sticker keeps its size";
}

// Drives stickers through the event system instead of calling their handlers, so hit testing and
// the start of a drag are part of the test.
class StickerDragTest : public ARModeScreenTest {
 protected:
  // Gives screen pixels, which is what injected events carry. The centre moves with the object, so
  // a test that needs the place of the press keeps the value.
  platform::Vector2 ScreenCentre(GameObject& object) {
    return platform::Canvas::WorldToScreen(object.rectTransform()->worldRect().center());
  }
  // One frame for each event, so that it has been handled before the next one comes.
  void Send(platform::InputEvent::Type type, platform::Vector2 at) {
    platform::EventSystem::current()->Inject({type, at});
    f.Step(1.0 / 60);
  }
};

TEST_F(StickerDragTest, DragMovesInLayoutUnitsThroughTheCanvasScale) {
  // Set before the scene opens. The layout is 1080 wide, so 2160 pixels give a factor of 2.
  platform::Canvas::SetScreenSize(2160, 3840);  // scale factor 2
  FillThreeBirds();
  Open("ARMode", 0, 0);
  GameObject& sticker = *Find("Canvas/Bird");
  GameObject& target = *controls().deleteTarget;
  const platform::Vector2 from = sticker.rectTransform()->anchoredPosition();
  const platform::Vector2 press = ScreenCentre(sticker);
  using Type = platform::InputEvent::Type;
  Send(Type::PointerDown, press);
  // These 40 pixels are enough to turn the press into a drag.
  Send(Type::PointerMove, press + platform::Vector2{40, 0});
  EXPECT_TRUE(target.activeSelf()) << "the delete target shows while dragging";
  // While dragged, the sticker must let the pointer's ray through, or it would hide the delete
  // target under the finger.
  EXPECT_FALSE(sticker.GetComponent<platform::CanvasGroup>()->blocksRaycasts);
  Send(Type::PointerMove, press + platform::Vector2{240, 0});
  Send(Type::PointerUp, press + platform::Vector2{240, 0});
  const platform::Vector2 to = sticker.rectTransform()->anchoredPosition();
  // The full way from the press counts, including the first 40 pixels that started the drag: 240 /
  // 2 = 120.
  EXPECT_FLOAT_EQ(to.x - from.x, 120) << "240 screen pixels at scale 2";
  EXPECT_FLOAT_EQ(to.y, from.y);
  EXPECT_FALSE(target.activeSelf()) << "released away from the target";
  EXPECT_TRUE(sticker.GetComponent<platform::CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(controls().spawnedBirdCount, 1);
}

TEST_F(StickerDragTest, DroppedOnTheDeleteTargetTheStickerGoes) {
  FillThreeBirds();
  Open("ARMode", 0, 0);
  GameObject& sticker = *Find("Canvas/Bird");
  GameObject& target = *controls().deleteTarget;
  const platform::Vector2 press = ScreenCentre(sticker);
  using Type = platform::InputEvent::Type;
  Send(Type::PointerDown, press);
  Send(Type::PointerMove, press + platform::Vector2{0, -40});
  // Taken only after the first move, when the drag has switched the target on.
  const platform::Vector2 onTarget = ScreenCentre(target);
  Send(Type::PointerMove, onTarget);
  Send(Type::PointerUp, onTarget);
  // One more frame, so that the destroyed sticker is no longer found under the canvas.
  f.Step();
  EXPECT_EQ(Find("Canvas/Bird"), nullptr);
  EXPECT_FALSE(target.activeSelf());
  EXPECT_EQ(controls().spawnedBirdCount, 0) << "the first sticker counts like any other";
}

TEST_F(StickerDragTest, WheelOverAStickerAndPinchOfTheHeldOneScaleWithinTheLimits) {
  FillThreeBirds();
  Open("ARMode", 0, 0);
  GameObject& sticker = *Find("Canvas/Bird");
  auto* handler = sticker.GetComponent<screens::ItemDragHandler>();
  using Type = platform::InputEvent::Type;
  const platform::Vector2 over = ScreenCentre(sticker);
  // The sticker starts at scale 1, so a factor of 1.25 gives 1.25. The second event, at (10, 10),
  // must leave that unchanged.
  platform::EventSystem::current()->Inject({Type::Scale, over, 1.25f});
  f.Step();
  EXPECT_FLOAT_EQ(sticker.transform().localScale().x, 1.25f);
  platform::EventSystem::current()->Inject({Type::Scale, {10, 10}, 1.25f});  // over no sticker
  f.Step();
  EXPECT_FLOAT_EQ(sticker.transform().localScale().x, 1.25f);

  platform::PointerEventData tap;
  handler->OnPointerClick(tap);  // mirrored
  // The press and the 30 pixel move make this the held sticker, which then takes any pinch
  // wherever its centre is.
  Send(Type::PointerDown, over);
  Send(Type::PointerMove, over + platform::Vector2{30, 0});
  // The second finger's pinch is centred away from the sticker; the held sticker grows all the same.
  platform::EventSystem::current()->Inject({Type::Scale, {10, 10}, 100});
  f.Step();
  // A factor of 100 goes far past the ceiling and is cut back to it. x stays negative because the
  // sticker was mirrored before.
  EXPECT_FLOAT_EQ(sticker.transform().localScale().x, -handler->birdScaleCeiling);
  // A thousandth of the ceiling lies below the floor, so the sticker stops there. Only x carries
  // the mirroring; y stays positive.
  platform::EventSystem::current()->Inject({Type::Scale, {10, 10}, 0.001f});
  f.Step();
  EXPECT_FLOAT_EQ(sticker.transform().localScale().x, -handler->birdScaleFloor);
  EXPECT_FLOAT_EQ(sticker.transform().localScale().y, handler->birdScaleFloor);
  Send(Type::PointerUp, over + platform::Vector2{30, 0});
}

}  // namespace
}  // namespace glendrow::test
