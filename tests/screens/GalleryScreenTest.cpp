// The photo gallery on a real engine: the real scene builder, photos as real PNG files in a temp
// folder, a real album saver on a temp pictures folder and a recording share sheet.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/images/PixelCache.h"
#include "platform/services/storage/Files.h"
#include "platform/services/system/DesktopPhotoGallerySaver.h"
#include "platform/services/system/RecordingShareSheet.h"
#include "screens/RoutesObjectsFixture.h"
#include "screens/gallery/GalleryScene.h"
#include "screens/gallery/PhotoGalleryControls.h"
#include "widgets/ScrollSnapRect.h"

namespace glendrow::test {
namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::GameObject;
using platform::LogCapture;
using screens::PhotoGalleryControls;

// Photos go into the temp folder first, then the gallery is opened and driven through presses,
// injected drags or direct calls on its controller. The files, share and album services are
// process-wide instances, so they are installed for one test and taken out again after it.
class GalleryScreenTest : public RoutesObjectsFixture {
 protected:
  // The services are in place before the first scene loads. "ARMode" is registered as a scene with
  // one empty object, which is enough to check that the gallery went back to the camera.
  GalleryScreenTest() {
    fs::create_directories(photos);
    platform::Files::SetInstance(&files);
    platform::ShareSheet::SetInstance(&sheet);
    platform::PhotoGallerySaver::SetInstance(&saver);
    f.engine.scenes().Register("Gallery", [](platform::Scene&) { screens::GalleryScene::Build(); });
    f.engine.scenes().Register("ARMode", [](platform::Scene&) { GameObject::Create("Camera"); });
    f.engine.LoadFirstScene("ARMode");
    f.Step();
  }
  // The engine shuts down first, while the services its scenes use are still installed. Members of
  // this class are destroyed before those of the base, so without these resets the instances would
  // point at dead objects.
  ~GalleryScreenTest() override {
    f.engine.Shutdown();
    platform::PhotoGallerySaver::SetInstance(nullptr);
    platform::ShareSheet::SetInstance(nullptr);
    platform::Files::SetInstance(nullptr);
  }

  // A photo `width` wide (the width tells photos apart) under a shot name.
  std::string Photo(const std::string& name, int width = 54) {
    const std::string path = (photos / name).string();
    // A failed write is reported here but does not stop the test. The returned path lets a test
    // delete this photo or compare against it later.
    EXPECT_TRUE(platform::ImageCodec::EncodePng(
        *platform::MemoryTexture::Solid(width, 96, 0x446688ff)->Pixels(), path));
    return path;
  }
  void OpenGallery() { Load("Gallery"); }
  // Looked up on each call because a reload builds a new controller, so a kept reference would
  // dangle after a delete. It must not be called once the camera scene is showing, as there is
  // nothing to dereference.
  PhotoGalleryControls& controls() { return *platform::FindObjectOfType<PhotoGalleryControls>(); }
  widgets::ScrollSnapRect& pager() { return *controls().scrollSnapRect; }
  std::vector<GameObject*> pages() { return Find("Canvas/Photos/Content")->transform().children(); }
  // The true takes in inactive objects: pages out of view are switched off, yet tests read their
  // textures too. A bad index throws instead of reading past the list.
  std::shared_ptr<platform::Texture> PageTexture(int i) {
    return pages().at(i)->GetComponentInChildren<platform::RawImage>(true)->texture;
  }
  // An object that does not exist counts as not shown, so a mistyped path passes an EXPECT_FALSE.
  // Only the object's own flag is read, not those of its parents.
  bool Shown(const std::string& path) { return Find(path) && Find(path)->activeSelf(); }
  // A drag of the content by dx (after a first movement of 20 left), ended `held` seconds later.
  void Swipe(float dx, double held = 0) {
    auto* events = platform::EventSystem::current();
    auto send = [&](platform::InputEvent::Type type, platform::Vector2 at) {
      // Positions are given in canvas units and converted to the screen units the event system
      // takes. Each event gets its own frame, as a real pointer would.
      events->Inject({type, platform::Canvas::WorldToScreen(at)});
      f.Step(1.0 / 60);
    };
    send(platform::InputEvent::Type::PointerDown, {540, 1000});
    send(platform::InputEvent::Type::PointerMove, {520, 1000});
    // The pause falls between the two moves, so a long `held` makes the drag slow while 0 leaves
    // it quick. Swipe(-150) takes the pointer from 540 to 520 and then to 370.
    f.Step(held);
    send(platform::InputEvent::Type::PointerMove, {520 + dx, 1000});
    send(platform::InputEvent::Type::PointerUp, {520 + dx, 1000});
    // One second of frames lets the pager come to rest before a test reads the page.
    f.Steps(60, 1.0 / 60);
  }

  // Must stay above `files`, whose initializer reads it: members are built in the order they are
  // declared.
  fs::path photos = dir.path() / "data";
  platform::Files files{photos.string(), dir.str()};
  platform::RecordingShareSheet sheet;
  platform::DesktopPhotoGallerySaver saver{dir.path() / "Pictures"};
};

TEST_F(GalleryScreenTest, OnePagePerPhotoInShotOrderWithArrowsAtTheEnds) {
  Photo("Screenshot07-05-2021-14-03-09.png", 60);
  Photo("Screenshot30-04-2021-09-00-00.png", 50);  // earlier shot, later as text
  Photo("Screenshot07-05-2021-14-03-09-2.png", 70);
  OpenGallery();
  ASSERT_EQ(activeScene(), "Gallery");
  ASSERT_EQ(pages().size(), 3u);
  EXPECT_EQ(pager().pageCount(), 3);
  // The widths in shot order: 30 April (50), 7 May (60), then the second shot of that same second
  // with the suffix -2 (70). Sorting the names as text would put 30 April last.
  const int widths[] = {50, 60, 70};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(PageTexture(i)->width(), widths[i]) << i;
    EXPECT_TRUE(PageTexture(i)->opaque()) << "a photo of the screen is copied, not blended: " << i;
  }
  EXPECT_EQ(fs::path(controls().files[0]).filename(), "Screenshot30-04-2021-09-00-00.png");
  EXPECT_FALSE(Shown("Canvas/PreviousPhoto"));
  EXPECT_TRUE(Shown("Canvas/NextPhoto"));

  Press(Find("Canvas/NextPhoto"));
  // Half a second of frames for the page change to finish.
  f.Steps(30, 1.0 / 60);
  EXPECT_EQ(pager()._currentPage, 1);
  EXPECT_EQ(controls().CurrentPhoto(), controls().files[1]);
  EXPECT_TRUE(Shown("Canvas/PreviousPhoto") && Shown("Canvas/NextPhoto"));
  Swipe(-150);  // a quick swipe on to the last page
  EXPECT_EQ(pager()._currentPage, 2);
  EXPECT_FALSE(Shown("Canvas/NextPhoto"));
  Swipe(800, 0.5);  // a slow drag back settles on the nearest page; the arrows follow it
  EXPECT_EQ(pager()._currentPage, 1);
  EXPECT_TRUE(Shown("Canvas/PreviousPhoto") && Shown("Canvas/NextPhoto"));
}

TEST_F(GalleryScreenTest, ThePageLineSaysWhichPhotoOfHowMany) {
  // Finds the text anew each time, since opening the gallery again replaces the scene's objects.
  const auto line = [this] { return Find("Canvas/PageLine/Page")->GetComponent<platform::Text>()->text; };
  Photo("Screenshot01-05-2021-10-00-00.png");
  OpenGallery();
  f.Step(0.01);
  EXPECT_FALSE(Shown("Canvas/PageLine")) << "no line for a single photo";

  Photo("Screenshot02-05-2021-10-00-00.png");
  Photo("Screenshot03-05-2021-10-00-00.png");
  // The two new photos get their pages by opening the scene again. The number shown is the page
  // index plus one, so index 0 of three reads "1 / 3".
  OpenGallery();
  f.Step(0.01);
  ASSERT_TRUE(Shown("Canvas/PageLine"));
  EXPECT_EQ(line(), "1 / 3");
  Press(Find("Canvas/NextPhoto"));
  f.Steps(30, 1.0 / 60);
  EXPECT_EQ(line(), "2 / 3");
  Swipe(-150);
  EXPECT_EQ(line(), "3 / 3");
}

TEST_F(GalleryScreenTest, WarningHidesTheArrowsAndClosingPutsThemBack) {
  struct Case {
    int photos, page;
    bool previous, next;
  };
  // One photo has no neighbours, the middle of three has both, and each end has one. Closing the
  // warning must therefore work the arrows out from the page, not simply switch both on.
  const Case cases[] = {{1, 0, false, false}, {3, 1, true, true}, {3, 2, true, false}, {3, 0, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.photos << " photos, page " << c.page);
    // All cases share one temp folder, so the photos of the case before are cleared first.
    for (const auto& entry : fs::directory_iterator(photos)) fs::remove(entry.path());
    for (int i = 0; i < c.photos; ++i) Photo("Screenshot0" + std::to_string(i + 1) + "-05-2021-10-00-00.png");
    OpenGallery();
    for (int i = 0; i < c.page; ++i) pager().NextScreen();
    controls().ShowWarning();
    EXPECT_TRUE(Shown("Canvas/Warning"));
    EXPECT_FALSE(Shown("Canvas/PreviousPhoto") || Shown("Canvas/NextPhoto"));
    // Several frames pass with the warning open, so anything that refreshes the arrows each frame
    // would bring them back here.
    f.Steps(5);
    EXPECT_FALSE(Shown("Canvas/PreviousPhoto") || Shown("Canvas/NextPhoto")) << "kept hidden while it shows";
    Press(Find("Canvas/Warning/Card/Buttons/Cancel"));
    EXPECT_FALSE(Shown("Canvas/Warning"));
    EXPECT_EQ(Shown("Canvas/PreviousPhoto"), c.previous);
    EXPECT_EQ(Shown("Canvas/NextPhoto"), c.next);
  }
}

TEST_F(GalleryScreenTest, DeleteReloadsTheGalleryOrGoesBackToTheCamera) {
  Photo("Screenshot01-05-2021-10-00-00.png");
  const std::string second = Photo("Screenshot02-05-2021-10-00-00.png");
  Photo("Screenshot03-05-2021-10-00-00.png");
  OpenGallery();
  // Moves to the second photo, so the delete has to take the current one and not the first.
  pager().NextScreen();
  Press(Find("Canvas/DeleteButton"));
  Press(Find("Canvas/Warning/Card/Buttons/ConfirmDelete"));
  // The reload is not immediate, so frames must pass before the new scene is checked.
  f.Steps(2);
  EXPECT_FALSE(fs::exists(second));
  ASSERT_EQ(activeScene(), "Gallery");
  EXPECT_EQ(pages().size(), 2u);
  EXPECT_EQ(pager()._currentPage, 0);  // a new scene starts at the first page

  // Gone before the delete: nothing happens, the warning stays.
  fs::remove(controls().files[0]);
  controls().ShowWarning();
  controls().DeletePhoto();
  f.Steps(2);
  EXPECT_EQ(activeScene(), "Gallery");
  EXPECT_TRUE(Shown("Canvas/Warning"));

  // The gallery still lists two files although the first is already gone from the disk. The next
  // page is the one photo left, and deleting it empties the folder, which leads to the camera
  // instead of a reload.
  pager().NextScreen();
  controls().DeletePhoto();  // the last one
  f.Steps(2);
  EXPECT_EQ(activeScene(), "ARMode");
  EXPECT_TRUE(fs::is_empty(photos));
}

TEST_F(GalleryScreenTest, NoPhotosGoesStraightToTheCamera) {
  // The folder is not empty, but a text file does not count as a photo, so there is still nothing
  // to show.
  Files::WriteText((photos / "notes.txt").string(), "not a photo");
  OpenGallery();
  EXPECT_EQ(activeScene(), "ARMode");
}

TEST_F(GalleryScreenTest, SaveWaitsForThePhotoThenCopiesItIntoTheAlbum) {
  Photo("Screenshot07-05-2021-14-03-09.png");
  OpenGallery();
  // A fixed clock makes the saved name predictable. tm_year counts from 1900 and tm_mon from 0, so
  // 121 and 4 mean May 2021, and the name carries 08-05-2021-15-00-00: the time of saving, not of
  // the shot.
  controls().localTime = [] {
    std::tm t{};
    t.tm_year = 121, t.tm_mon = 4, t.tm_mday = 8, t.tm_hour = 15;
    return t;
  };
  LogCapture log;
  Press(Find("Canvas/SaveButton"));
  EXPECT_TRUE(Shown("Canvas/LoadingCircle") && Shown("Canvas/LoadingTitle"));
  // 1.2 seconds pass the first one-second wait. The photo is there by then, so "0 second" is
  // logged once and "1 second" never.
  f.Steps(12, 0.1);
  EXPECT_FALSE(Shown("Canvas/LoadingCircle") || Shown("Canvas/LoadingTitle"));
  const fs::path saved = dir.path() / "Pictures" / "Glendrow" / "gw_Screenshot08-05-2021-15-00-00.png";
  EXPECT_TRUE(fs::exists(saved));
  // The album copy equals the photo byte for byte, so it was not encoded again.
  EXPECT_EQ(Files::ReadBytes(saved.string()), Files::ReadBytes(controls().files[0]));
  EXPECT_EQ(log.Count("0 second"), 1);
  EXPECT_EQ(log.Count("1 second"), 0);
  EXPECT_EQ(log.Count("Egzistuoja, irasoma..."), 1);
  ASSERT_TRUE(Shown("Canvas/Notice")) << "where the photo went";
  EXPECT_EQ(Find("Canvas/Notice")->GetComponent<platform::Text>()->text,
            "Išsaugota: Paveikslėliai › Glendrow");

  // Saved again at the same second: a second copy, the first untouched.
  Press(Find("Canvas/SaveButton"));
  // The clock still gives the same second, so the name is already taken and the copy gets the
  // suffix -2.
  f.Steps(12, 0.1);
  EXPECT_TRUE(fs::exists(saved.parent_path() / "gw_Screenshot08-05-2021-15-00-00-2.png"));
}

TEST_F(GalleryScreenTest, SaveOfAVanishedPhotoWaitsFiveSecondsAndSavesNothing) {
  const std::string photo = Photo("Screenshot07-05-2021-14-03-09.png");
  OpenGallery();
  fs::remove(photo);
  LogCapture log;
  controls().SavePhoto();
  // After 4.5 seconds the circle is still up, and after 5.5 it is gone, which puts the end of the
  // wait between them. Each waited second logs one line, 0 to 4.
  f.Steps(45, 0.1);
  EXPECT_TRUE(Shown("Canvas/LoadingCircle"));
  f.Steps(10, 0.1);
  EXPECT_FALSE(Shown("Canvas/LoadingCircle"));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(log.Count(std::to_string(i) + " second"), 1) << i;
  EXPECT_EQ(log.Count("Neegzistuoja?"), 1);
  // Not even the pictures folder is created when there is nothing to save.
  EXPECT_FALSE(fs::exists(dir.path() / "Pictures"));
}

TEST_F(GalleryScreenTest, ARefusedSaveIsShownToTheVisitor) {
  Photo("Screenshot07-05-2021-14-03-09.png");
  Files::WriteText((dir.path() / "PicturesFile").string(), "a file where the pictures folder should be");
  // A plain file stands at the path of the pictures folder, so no album folder can be made beneath
  // it and the save has to fail.
  platform::DesktopPhotoGallerySaver refusing(dir.path() / "PicturesFile");
  platform::PhotoGallerySaver::SetInstance(&refusing);
  OpenGallery();
  LogCapture log;
  controls().SavePhoto();
  f.Steps(12, 0.1);
  // The failure is logged as one error and also told on the screen. The file in the way must keep
  // its content.
  EXPECT_EQ(log.Messages(platform::LogLevel::Error).size(), 1u);
  ASSERT_TRUE(Shown("Canvas/Notice"));
  EXPECT_EQ(Find("Canvas/Notice")->GetComponent<platform::Text>()->text, "Nuotraukos išsaugoti nepavyko");
  EXPECT_EQ(Files::ReadText((dir.path() / "PicturesFile").string()),
            "a file where the pictures folder should be");
  // `refusing` ends with the test body, before the fixture's destructor shuts the engine down, so
  // the instance has to point at the fixture's saver again by then.
  platform::PhotoGallerySaver::SetInstance(&saver);
}

TEST_F(GalleryScreenTest, ShareHandsOverTheCurrentPhotoOrSaysItCannot) {
  Photo("Screenshot01-05-2021-10-00-00.png");
  Photo("Screenshot02-05-2021-10-00-00.png");
  OpenGallery();
  pager().NextScreen();
  Press(Find("Canvas/ShareButton"));
  ASSERT_EQ(sheet.requests.size(), 1u);
  // The second page is in view, so exactly files[1] is handed over.
  EXPECT_EQ(sheet.requests[0],
            (platform::ShareRequest{"Glendrow", "Glendrow", "#glendrow #tarnwick", {controls().files[1]}}));
  EXPECT_FALSE(Shown("Canvas/Notice"));

  // From here the sheet reports that it cannot share, and the visitor gets a notice instead.
  sheet.available = false;
  Press(Find("Canvas/ShareButton"));
  ASSERT_TRUE(Shown("Canvas/Notice"));
  EXPECT_EQ(Find("Canvas/Notice")->GetComponent<platform::Text>()->text,
            "Dalintis šiame įrenginyje negalima");
  sheet.available = true;
  Press(Find("Canvas/ShareButton"));
  EXPECT_FALSE(Shown("Canvas/Notice")) << "the notice tells of the last share only";
}

TEST_F(GalleryScreenTest, BadPhotosKeepTheirPagesAndCostNothingUntilDrawn) {
  Photo("Screenshot01-05-2021-10-00-00.png");
  Files::WriteText((photos / "Screenshot02-05-2021-10-00-00.png").string(), "not a picture");
  // A header declaring 30000 x 30000 over a body of a few bytes.
  std::vector<std::uint8_t> huge = {0x89, 'P',  'N', 'G', '\r', '\n', 0x1a, '\n', 0,    0, 0,
                                    13,   'I',  'H', 'D', 'R',  0,    0,    0x75, 0x30, 0, 0,
                                    0x75, 0x30, 8,   6,   0,    0,    0,    0,    0,    0, 0};
  // At four bytes a pixel, the declared size would need 30000 * 30000 * 4 bytes, about 3.6 GB. The
  // page has to end up with no texture.
  Files::WriteBytes((photos / "Screenshot03-05-2021-10-00-00.png").string(), huge);
  const std::string last = Photo("Screenshot04-05-2021-10-00-00.png", 80);
  LogCapture log;
  OpenGallery();
  // Unreadable files still get a page. Otherwise page numbers and the file list would drift apart,
  // and the photo 80 wide would not be at index 3.
  ASSERT_EQ(pages().size(), 4u);
  EXPECT_NE(PageTexture(0), nullptr);
  EXPECT_EQ(PageTexture(1), nullptr);
  EXPECT_EQ(PageTexture(2), nullptr);
  EXPECT_EQ(PageTexture(3)->width(), 80);
  EXPECT_EQ(log.Count("texture is null"), 2);

  // Deleted by someone else while shown: the page draws the grey stand-in, nothing breaks.
  fs::remove(last);
  // The file is gone before its pixels are asked for. A width of 2 and not 80 shows that they are
  // read here and were not kept from the opening.
  auto pixels = PageTexture(3)->Pixels();
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->width, 2);
}

TEST_F(GalleryScreenTest, ThreeHundredPhotosAreOpenedWithoutDecodingAndOnlyPagesInViewAreActive) {
  // The cache is shared by the whole process, so photos decoded in earlier tests would spoil the
  // size check below.
  platform::PixelCache::Instance().Clear();
  const std::string one = Photo("Screenshot01-01-2021-00-00-00.png");
  for (int i = 1; i < 300; ++i) {
    char name[64];
    // One encoded photo is copied 299 times under rising times: i = 61 gives 01-01 and i = 299
    // gives 04-59. Shot order therefore matches i, and no two names collide.
    std::snprintf(name, sizeof name, "Screenshot01-01-2021-%02d-%02d-00.png", i / 60, i % 60);
    fs::copy_file(one, photos / name);
  }
  OpenGallery();
  EXPECT_EQ(pages().size(), 300u);
  EXPECT_EQ(pager().pageCount(), 300);
  // Opening decodes nothing itself; only the worker may have decoded the photos beside the first
  // page ahead by now (within two pages of it), never all of them.
  EXPECT_LE(platform::PixelCache::Instance().size(), 3u);
  for (int i = 0; i < 300; i += 60) EXPECT_EQ(PageTexture(i)->width(), 54);
  // Only pages beside the one in view are active, so only they are drawn and decoded.
  auto active = [&] {
    std::vector<int> shown;
    for (int i = 0; i < 300; ++i)
      if (pages()[i]->activeSelf()) shown.push_back(i);
    return shown;
  };
  // The pager needs a frame to switch pages on and off. The first page has no left neighbour, so
  // two are active, while page 1 has three.
  f.Step();
  EXPECT_EQ(active(), (std::vector<int>{0, 1}));
  pager().NextScreen();
  f.Step(1.0 / 60);
  EXPECT_EQ(active(), (std::vector<int>{0, 1, 2}));
  // A jump over hundreds of pages must not leave those in between active, nor the ones around the
  // old page.
  pager().SetPage(299);
  f.Step();
  EXPECT_EQ(active(), (std::vector<int>{298, 299}));
  EXPECT_EQ(controls().CurrentPhoto(), controls().files[299]);
}

}  // namespace
}  // namespace glendrow::test
