/*
 * Drives the object screen on a real engine: a test fills the stores, opens the screen through the
 * fixture, then taps, swipes or moves the scripted device and reads back what the scene's
 * components show. Two plain tests cover the distance text and the choice of mini-game without a
 * scene. Most cases are tables. Where a row calls Open it gets a newly built screen; where rows
 * are steps on one open screen, each starts from what the row before left, so their order matters.
 * Content goes into the stores before Open, except where a test is about photos arriving later.
 */
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <locale>

#include "ObjectScreenFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/render/RenderFixture.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/images/PixelCache.h"
#include "platform/services/locale/Culture.h"
#include "screens/common/MiniGameScenes.h"
#include "screens/common/Theme.h"
#include "screens/object/SeasonIcon.h"
#include "screens/objects/ObjectsScreenControls.h"
#include "state/LocationManager.h"
#include "state/RemainingDistance.h"
#include "support/JpegBytes.h"
#include "support/NoisePixels.h"
#include "widgets/DragSnapper.h"

namespace glendrow::test {
namespace {

using platform::Culture;
using platform::GameObject;
using screens::ObjectScreenControls;
using screens::SeasonIcon;

// Positions a float reading holds exactly, so the device can stand on the object.
constexpr double kLat = 55.5, kLon = 21.25;

class ObjectScreenTest : public ObjectScreenFixture {
 protected:
  // The path must name an existing object with a Text, as neither lookup is checked for null.
  // Hidden objects are found too, which lets a test read a pop-up's message after it has closed.
  std::string Text(const std::string& path) { return Find(path)->GetComponent<platform::Text>()->text; }
  // Goes through controls() on each call, so it reads the screen that is up now and not one that
  // an earlier Open built.
  SeasonIcon& Season(int i) { return *controls().seasonIcons[i]->GetComponent<SeasonIcon>(); }
  platform::Vector2 Size(platform::RawImage* image) { return image->rectTransform()->sizeDelta(); }
  // An object with a wide, a tall and a square photo, its screen up; the photos in that order.
  std::array<std::shared_ptr<platform::Texture>, 3> OpenWithThreePhotos() {
    Fill({Attraction(11, kLat, kLon)});
    // Set after Fill, because a feed record carries no photos, and before Open, so that the
    // carousel is built with all three at once.
    Object(0).photos = {Picture(400, 200), Picture(100, 200), Picture(300, 300)};
    Open(0);
    return {Object(0).photos[0], Object(0).photos[1], Object(0).photos[2]};
  }
};

TEST(ObjectScreenDistanceText, RoundingRulesUnderEachCulture) {
  struct Case {
    double metres;
    const char* point;  // the text with a point; under lt_LT the point becomes a comma
  };
  // Up to 1000 m the text is whole metres rounded up, so 0.2 gives 1, -12.5 gives -12 and -0.4
  // gives 0 without a minus sign. Beyond that it is kilometres to one decimal with a trailing zero
  // dropped: 1000.01 gives "1 KM". Exact halves go to the even digit, so 1.25 becomes 1.2 while
  // 1.75 becomes 1.8.
  const Case cases[] = {
      {1260, "1.3 KM"},     {1000, "1000 M"},           {1000.01, "1 KM"}, {0.2, "1 M"}, {-12.5, "-12 M"},
      {1250, "1.2 KM"},     {1750, "1.8 KM"},           {999.5, "1000 M"}, {0, "0 M"},   {-0.4, "0 M"},
      {12345.6, "12.3 KM"}, {20015086.8, "20015.1 KM"}, {3000, "3 KM"},
  };
  // std::locale throws for a name the machine does not know, so both named locales must be
  // installed for this test to run.
  for (const char* locale : {"C", "en_US.UTF-8", "lt_LT.UTF-8"}) {
    Culture::SetCurrent(std::locale(locale));
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << locale << " " << c.metres);
      std::string expected = c.point;
      if (std::string(locale) == "lt_LT.UTF-8") std::replace(expected.begin(), expected.end(), '.', ',');
      EXPECT_EQ(state::RemainingDistance::Text(c.metres), expected);
    }
  }
  // A plain TEST has no fixture to tidy up after it, so the culture is put back here for the tests
  // that follow.
  Culture::Reset();
}

// Habitats 1 to 3 have scenes of their own. The meadow serves habitat 4 and is also the fallback
// for ids outside the range, zero and negative ones included.
TEST(MiniGameScenes, SceneByHabitat) {
  const std::pair<int, const char*> cases[] = {
      {1, "MiniGame_Forest"}, {2, "MiniGame_Dunes"},   {3, "MiniGame_Swamp"},  {4, "MiniGame_Meadow"},
      {0, "MiniGame_Meadow"}, {99, "MiniGame_Meadow"}, {-1, "MiniGame_Meadow"}};
  for (auto [habitat, name] : cases) EXPECT_STREQ(screens::scene::MiniGameOf(habitat), name) << habitat;
}

TEST_F(ObjectScreenTest, TextsFollowTheLanguageAndTheButtonsSwitchIt) {
  AddSeasons({5, 6});
  // The object lists season 5 only, yet the labels of both seasons must follow the language, since
  // the icons are filled from the store and not from the object's list.
  Fill({Attraction(11, kLat, kLon, 1, {5})});
  struct Texts {
    const char* name;
    const char* description;
    const char* season5;
    const char* season6;
  };
  const Texts lithuanian{"Objektas 11", "Aprašymas 11", "Sezonas 5", "Sezonas 6"};
  const Texts english{"Object 11", "Description 11", "Season 5", "Season 6"};
  struct Case {
    const char* start;
    Texts before;
    const char* shownButton;
    Texts after;
  };
  // The button on show is the one for the other language, so each row starts in one language and
  // ends in the other. Both directions are needed to see each button appear and go.
  const Case cases[] = {
      {"Lithuanian", lithuanian, "Canvas/Panel/englishButton", english},
      {"English", english, "Canvas/Panel/lithuanianButton", lithuanian},
  };
  auto check = [this](const Texts& t) {
    EXPECT_EQ(Text("Canvas/Panel/Title"), t.name);
    EXPECT_EQ(controls().objectDescription->text, t.description);
    EXPECT_EQ(Season(0).descriptionLabel->text, t.season5);
    EXPECT_EQ(Season(1).descriptionLabel->text, t.season6);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start);
    localisation.SetLanguage(c.start);
    Open(0);
    check(c.before);
    EXPECT_TRUE(Shown(c.shownButton));
    // Moved by hand so that the zero checked after the tap can only come from the language switch
    // bringing the text back to its top.
    controls().descriptionTransform->SetAnchoredPosition({0, 140});  // scrolled down

    Tap(c.shownButton);
    check(c.after);
    EXPECT_FALSE(Shown(c.shownButton));
    EXPECT_EQ(controls().descriptionTransform->localPosition().y, 0) << "back at the top";
  }
}

TEST_F(ObjectScreenTest, SeasonIconsByStorePositionDimTheSeasonsTheObjectLacks) {
  struct Case {
    const char* what;
    std::vector<int> store;
    std::vector<int> ids;      // the icons' season ids after set-up
    std::vector<bool> dimmed;  // the object lists seasons 6 and 8
    bool notEnoughLogged;
  };
  // Icon i takes the season at position i of the store, whatever its id. In the first row the
  // store holds 8, 5, 6, 7 and the object lists 6 and 8, so icons 0 and 2 are bright and 1 and 3
  // dimmed. With more seasons than icons the rest are left out; with fewer, the spare icons keep
  // id 0, are dimmed, and one error is logged.
  const Case cases[] = {
      {"as many seasons as icons", {8, 5, 6, 7}, {8, 5, 6, 7}, {false, true, false, true}, false},
      {"more seasons than icons", {5, 6, 7, 8, 9, 10}, {5, 6, 7, 8}, {true, false, true, false}, false},
      {"fewer seasons than icons", {6, 7}, {6, 7, 0, 0}, {false, true, true, true}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Assigning to the member keeps its address, so the pointers the managers are given stay
    // valid. No frame runs until Open, by which time the stores are filled again, so the previous
    // row's screen is not updated against empty ones.
    stores = {};
    AddSeasons(c.store);
    auto icon = Picture(64, 48);
    (*stores.seasons.seasons)[0]->icon = icon;  // only the first season's icon has arrived
    Fill({Attraction(11, kLat, kLon, 1, {6, 8})});
    // Created before Open, because the message is logged while the screen sets itself up, and
    // inside the loop, so that each row counts its own messages only.
    platform::LogCapture log;
    Open(0);
    EXPECT_EQ(log.Count("Error - Not enough data about seasons in database"), c.notEnoughLogged ? 1 : 0);
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE(i);
      SeasonIcon& season = Season(i);
      EXPECT_EQ(season.seasonId, c.ids[i]);
      // Dimming lowers the alpha of the picture alone; the label changes to another theme colour
      // instead of fading with it.
      const float alpha = c.dimmed[i] ? SeasonIcon::loweredAlpha : 1.0f;
      EXPECT_FLOAT_EQ(season.image->color().a, alpha);
      EXPECT_EQ(season.descriptionLabel->color(),
                c.dimmed[i] ? screens::theme::kMutedOnForest.text : screens::theme::kOnForest.text)
          << "a dimmed season's label stays readable";
      EXPECT_FLOAT_EQ(season.image->color().r, 1) << "the colour itself is kept";
      EXPECT_EQ(season.image->texture, i == 0 ? icon : nullptr)
          << "without an icon the scene's picture stays";
    }
  }
}

TEST_F(ObjectScreenTest, CarouselWrapsAroundAndFitsBothViews) {
  const auto [wide, tall, square] = OpenWithThreePhotos();
  auto& screen = controls();
  for (const char* arrow :
       {"Canvas/Panel/PhotoFrame/ArrowLeft", "Canvas/Panel/PhotoFrame/ArrowRight",
        "Canvas/ZoomedPhotoDisplay/ZoomLeftArrow", "Canvas/ZoomedPhotoDisplay/ZoomRightArrow"})
    EXPECT_TRUE(Find(arrow)->activeSelf()) << arrow;

  struct Step {
    const char* tap;
    std::shared_ptr<platform::Texture> shown;
    platform::Vector2 photoSize, zoomedSize;  // frames of 800 x 600 and 1080 x 810
  };
  // Each photo is scaled until it touches its frame, keeping its shape. In the 800 x 600 frame the
  // 400 x 200 photo doubles to 800 x 400, limited by width, and the 100 x 200 one triples to 300 x
  // 600, limited by height. In the 1080 x 810 frame the same two scale by 2.7 and 4.05. The steps
  // run on from one another: right from the last photo reaches the first, and left from the first
  // reaches the last.
  const Step steps[] = {
      {nullptr, wide, {800, 400}, {1080, 540}},
      {"Canvas/Panel/PhotoFrame/ArrowRight", tall, {300, 600}, {405, 810}},
      {"Canvas/Panel/PhotoFrame/ArrowRight", square, {600, 600}, {810, 810}},
      {"Canvas/Panel/PhotoFrame/ArrowRight", wide, {800, 400}, {1080, 540}},
      {"Canvas/Panel/PhotoFrame/ArrowLeft", square, {600, 600}, {810, 810}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.tap ? step.tap : "set-up");
    if (step.tap) Tap(step.tap);
    EXPECT_EQ(screen.photo->texture, step.shown);
    EXPECT_EQ(screen.zoomedPhoto->texture, step.shown);
    EXPECT_EQ(Size(screen.photo), step.photoSize);
    EXPECT_EQ(Size(screen.zoomedPhoto), step.zoomedSize);
  }

  Tap("Canvas/Panel/PhotoFrame");
  EXPECT_TRUE(Shown("Canvas/ZoomedPhotoDisplay"));
  // The steps above ended on the square photo, the last of three, so one move to the right wraps
  // to the wide one.
  Tap("Canvas/ZoomedPhotoDisplay/ZoomRightArrow");
  EXPECT_EQ(screen.zoomedPhoto->texture, wide) << "the zoomed view's arrows move the same carousel";
  EXPECT_EQ(screen.photo->texture, wide);
  Tap("Canvas/ZoomedPhotoDisplay/CloseButton");
  EXPECT_FALSE(Shown("Canvas/ZoomedPhotoDisplay"));
}

TEST_F(ObjectScreenTest, SwipesOverThePhotoPageThroughTheCarousel) {
  const auto [wide, tall, square] = OpenWithThreePhotos();
  auto& screen = controls();
  ASSERT_NE(screen.photoPager, nullptr);
  EXPECT_EQ(screen.photoPager->pageCount(), 3);
  const std::shared_ptr<platform::Texture> shots[] = {wide, tall, square};
  const platform::Vector2 sizes[] = {{800, 400}, {300, 600}, {600, 600}};  // each page's own fit
  const platform::Vector2 zoomed[] = {{1080, 540}, {405, 810}, {810, 810}};
  // Each page has a picture of its own, already loaded and fitted before it is swiped to, so a
  // neighbour looks right while it is still sliding in.
  for (int i = 0; i < 3; ++i) {
    auto* page = Find("Canvas/Panel/PhotoFrame/Pages/Page" + std::to_string(i) + "/Photo");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetComponent<platform::RawImage>()->texture, shots[i]);
    EXPECT_EQ(Size(page->GetComponent<platform::RawImage>()), sizes[i]);
  }

  struct Step {
    const char* what;
    const char* tap;  // an arrow, or else a swipe
    float move;       // to the left, towards the following photos; pages are 800 wide
    double held;      // seconds
    int page;
  };
  // Half a page is 400 units. A slow 300 falls short and stays on page 1, while a slow 500 passes
  // it and settles on page 2. The quick swipes also move 300, so it is their short hold that turns
  // the page. Each row starts on the page the row before ended on, and the wrapping rows depend on
  // that.
  const Step steps[] = {
      {"a quick swipe pages on", nullptr, 300, 0.1, 1},
      {"a slow short drag snaps back", nullptr, 300, 1.0, 1},
      {"a slow drag past half a page settles on the nearer page", nullptr, 500, 1.0, 2},
      {"a quick swipe on from the last page wraps to the first", nullptr, 300, 0.1, 0},
      {"a quick swipe back from the first page wraps to the last", nullptr, -300, 0.1, 2},
      {"the arrow wraps around and the strip follows", "Canvas/Panel/PhotoFrame/ArrowRight", 0, 0, 0},
      {"a quick swipe back after the arrow", nullptr, -300, 0.1, 2},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.tap)
      Tap(step.tap);
    else
      Swipe("Canvas/Panel/PhotoFrame", step.move, step.held);
    // One second of frames. The position is compared for equality further down, so the strip must
    // have come to rest exactly on its page.
    f.Steps(60, 1.0 / 60);  // the glide settles
    EXPECT_FALSE(Shown("Canvas/ZoomedPhotoDisplay")) << "a drag is no tap";
    // The index, the pager, the strip's position and both pictures each hold the current page in
    // their own way. An arrow or a swipe has to move them together, or the next gesture would
    // start from the wrong page.
    EXPECT_EQ(screen.currentPhotoIndex, step.page);
    EXPECT_EQ(screen.photoPager->currentPage(), step.page);
    EXPECT_EQ(screen.photoPages->rectTransform()->anchoredPosition(),
              screen.photoPager->pagePositions()[step.page]);
    EXPECT_EQ(screen.photo->texture, shots[step.page]);
    EXPECT_EQ(screen.zoomedPhoto->texture, shots[step.page]);
    EXPECT_EQ(Size(screen.zoomedPhoto), zoomed[step.page]) << "the zoomed view fits as the page";
  }
  Tap("Canvas/Panel/PhotoFrame");
  EXPECT_TRUE(Shown("Canvas/ZoomedPhotoDisplay")) << "a tap is still a tap";
  EXPECT_EQ(screen.zoomedPhoto->texture, square);
}

// Swiped through real JPEG photos with every frame drawn by the software renderer, the screen
// decodes nothing on the thread that draws, also a photo that arrives while it is up, nor the
// seasons' PNG icons it comes up with: each is decoded on the decode-ahead worker before the
// frame that shows it.
TEST_F(ObjectScreenTest, SwipedPhotosAreDecodedOffTheDrawingThreadBeforeTheyAreDrawn) {
  // The cache is shared by the whole process, so it is emptied to make sure that what it holds
  // later was decoded during this test.
  platform::PixelCache::Instance().Clear();
  Fill({Attraction(1, 54.0, 24.0)});
  AddSeasons({1, 2});
  std::vector<std::uint8_t> png;
  std::string error;
  for (const auto& season : *stores.seasons.seasons) {
    png = *platform::ImageCodec::EncodePngBytes(NoisePixels(64, 64, unsigned(season->id)), error);
    season->icon = platform::ImageCodec::DecodeBytes(png);
  }
  // A different seed for each photo gives each its own pixels.
  for (unsigned seed = 1; seed <= 5; ++seed) {
    const platform::PixelBuffer noise = NoisePixels(640, 480, seed);
    Object(0).photos.push_back(platform::ImageCodec::DecodeBytes(EncodeJpeg(noise.rgba, 640, 480, 4)));
  }
  // Set up before the screen opens, so that its first frames are drawn as well and a late decode
  // there would be counted.
  auto renderer = platform::test::DrawingEveryFrame(f.engine);
  ASSERT_TRUE(renderer);
  // Read after the test has made its own pictures and before the screen opens, so the comparison
  // at the end covers only what the screen and the renderer do on this thread.
  const long before = platform::ImageCodec::DecodesOnThisThread();
  Open(0);
  auto& screen = controls();
  // From photo 0 the swipes visit 1, 2, 1, 0 and then, wrapping backwards, 4, the last of five.
  for (float move : {300.f, 300.f, -300.f, -300.f, -300.f}) {
    Swipe("Canvas/Panel/PhotoFrame", move, 0.1);
    f.Steps(30, 1.0 / 60);
    EXPECT_TRUE(platform::PixelCache::Instance().Contains(screen.photo->texture->id()))
        << "photo " << screen.currentPhotoIndex << " is shown decoded";
  }
  EXPECT_EQ(screen.currentPhotoIndex, 4) << "the swipes went round";
  // A photo that arrives while the screen is up, next to the one shown, is swiped in as well.
  const platform::PixelBuffer late = NoisePixels(640, 480, 6);
  // Photo 4 is showing and the new one is appended at index 5, so a single swipe onwards reaches
  // it. That leaves the worker little time to have it ready.
  Object(0).photos.push_back(platform::ImageCodec::DecodeBytes(EncodeJpeg(late.rgba, 640, 480, 4)));
  f.Steps(2, 1.0 / 60);
  Swipe("Canvas/Panel/PhotoFrame", 300, 0.1);
  f.Steps(30, 1.0 / 60);
  EXPECT_EQ(screen.currentPhotoIndex, 5);
  for (const auto& season : *stores.seasons.seasons)
    EXPECT_TRUE(platform::PixelCache::Instance().Contains(season->icon->id())) << "icon " << season->id;
  EXPECT_EQ(platform::ImageCodec::DecodesOnThisThread(), before);
  EXPECT_GE(renderer->Stats().textureUploads, 6) << "every photo was drawn";
}

TEST_F(ObjectScreenTest, FewPhotosAndPhotosArrivingWhileTheScreenIsUp) {
  Fill({Attraction(11, kLat, kLon), Attraction(12, kLat, kLon)});
  auto first = Picture(40, 30), second = Picture(30, 40), third = Picture(50, 50);
  Object(1).photos = {first};
  struct Case {
    int object;
    std::shared_ptr<platform::Texture> shown;
  };
  // Object 0 has no photo and object 1 has one. An empty carousel must come up with no texture,
  // and in both cases there is nothing to page to.
  for (const Case& c : {Case{0, nullptr}, Case{1, first}}) {
    SCOPED_TRACE(c.object);
    Open(c.object);
    EXPECT_EQ(controls().photo->texture, c.shown);
    EXPECT_FALSE(Find("Canvas/Panel/PhotoFrame/ArrowRight")->activeSelf())
        << "no arrows for one photo or none";
    EXPECT_FALSE(Find("Canvas/ZoomedPhotoDisplay/ZoomLeftArrow")->activeSelf());
  }

  Open(0);
  // The photo goes straight into the object's list and nobody tells the screen, so it has to
  // notice the longer list by itself within the next frame.
  Object(0).photos.push_back(first);
  f.Step(0.01);
  EXPECT_EQ(controls().photo->texture, first) << "the first photo to arrive is shown";
  EXPECT_FALSE(Find("Canvas/Panel/PhotoFrame/ArrowRight")->activeSelf());
  Object(0).photos.push_back(second);
  f.Step(0.01);
  EXPECT_TRUE(Find("Canvas/Panel/PhotoFrame/ArrowRight")->activeSelf()) << "a second one brings the arrows";
  Object(0).photos.push_back(third);
  f.Step(0.01);
  // The first photo is still the one on show, so left wraps to index 2, the third. The swipe back
  // further down then goes from 2 to 1, the second.
  Tap("Canvas/Panel/PhotoFrame/ArrowLeft");
  EXPECT_EQ(controls().photo->texture, third) << "later photos are in the carousel";
  EXPECT_EQ(controls().photoPager->pageCount(), 3) << "and each is a page";
  Swipe("Canvas/Panel/PhotoFrame", -300, 0.1);
  f.Steps(60, 1.0 / 60);
  EXPECT_EQ(controls().photo->texture, second) << "swiped back from the page that arrived last";
}

TEST_F(ObjectScreenTest, PhotoFilesThatAreBrokenOrGoneShowTheFallbackWithoutACrash) {
  const auto jpeg = EncodeJpeg(std::vector<std::uint8_t>(80 * 60 * 3, 128), 80, 60);
  const auto write = [this](const std::string& name, const std::vector<std::uint8_t>& bytes) {
    const std::string path = (dir.path() / name).string();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return path;
  };
  struct Case {
    const char* what;
    std::string path;
    bool removeAfterDecoding;
    platform::Vector2 photoSize;  // in the 800 x 600 frame
  };
  // The files are written while this table is built, so all three exist before the first row runs.
  // The good photo is 80 x 60, the same shape as the frame, and fills it at 800 x 600; the two
  // unreadable ones are fitted as squares, 600 x 600.
  const Case cases[] = {
      {"a photo whose file has gone since it arrived", write("gone.jpg", jpeg), true, {800, 600}},
      {"a zero-byte photo", write("empty.jpg", {}), false, {600, 600}},
      {"a file that is no picture", write("noise.jpg", {1, 2, 3, 4, 5}), false, {600, 600}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    stores = {};
    Fill({Attraction(11, kLat, kLon)});
    // Capturing starts before the photo is handed over, so a warning counts whether it comes on
    // arrival or when the pixels are asked for.
    platform::LogCapture log;
    Object(0).OnPhotoReceived(c.path);
    // Removed only after the object has received it: the size is known by then, but the pixels can
    // no longer be read when they are needed.
    if (c.removeAfterDecoding) std::filesystem::remove(c.path);
    Open(0);
    ASSERT_NE(controls().photo->texture, nullptr);
    EXPECT_EQ(Size(controls().photo), c.photoSize) << "fitted by the size the photo was known by";
    auto pixels = controls().photo->texture->Pixels();
    ASSERT_NE(pixels, nullptr) << "something to draw";
    EXPECT_EQ(pixels->width, 2) << "the grey fallback";
    EXPECT_FALSE(log.Messages(platform::LogLevel::Warning).empty());
  }
}

TEST_F(ObjectScreenTest, DistanceIsMeasuredEveryFrameAndReachingTheObjectEnablesTheFoundButton) {
  // With the target scene registered, staying on this screen can only be due to the distance and
  // not to a missing scene.
  f.engine.scenes().Register("QRScan", [](platform::Scene&) {});
  Fill({Attraction(11, kLat, kLon)});
  Open(0);
  auto& screen = controls();
  // No reading yet: the device stands at latitude 0, longitude 0.
  const double fromNowhere =
      state::LocationManager::DistanceInMetersBetweenEarthCoordinates(0, 0, kLat, kLon) - 50;
  EXPECT_EQ(Text("Canvas/Panel/DistanceBlock/Distance"), state::RemainingDistance::Text(fromNowhere));
  EXPECT_FALSE(screen.startButton->interactable);

  // A tap out of reach is not ignored: it opens the pop-up that says how far there is still to go.
  Tap("Canvas/Panel/Buttons/FoundButton");
  EXPECT_EQ(activeScene(), "Object") << "out of reach the found button leads nowhere";
  EXPECT_TRUE(Shown("Canvas/Error"));
  const std::string message =
      "Jūs per toli nuo objekto. Trūksta " + state::RemainingDistance::Text(fromNowhere);
  EXPECT_EQ(Text("Canvas/Error/Card/Message"), message);
  Tap("Canvas/Error/Card/Buttons/OkButton");
  EXPECT_FALSE(Shown("Canvas/Error"));
  EXPECT_EQ(Text("Canvas/Error/Card/Message"), message) << "closing keeps the text";

  location.SetPosition(kLat + 0.01, kLon);  // 1112 m north, 1062 m beyond the reach
  f.Step(0.01);
  // The screen shows the distance left to the edge of a 50 m reach, not to the object itself: 1112
  // - 50 = 1062 m, which reads as 1.1 KM.
  EXPECT_EQ(Text("Canvas/Panel/DistanceBlock/Distance"), "1.1 KM");
  Tap("Canvas/Panel/DistanceBlock");
  EXPECT_TRUE(Shown("Canvas/Error")) << "a tap on the distance shows the message too";
  EXPECT_EQ(Text("Canvas/Error/Card/Message"), "Jūs per toli nuo objekto. Trūksta 1.1 KM");
  Tap("Canvas/Error/Card/Buttons/OkButton");

  location.SetPosition(kLat, kLon);
  f.Step(0.01);
  // Standing on the object gives 0 - 50. The text is still written although its label is hidden by
  // now, as the checks below show.
  EXPECT_EQ(Text("Canvas/Panel/DistanceBlock/Distance"), "-50 M");
  EXPECT_TRUE(screen.startButton->interactable);
  EXPECT_TRUE(Shown("Canvas/Panel/DistanceBlock/Reached"));
  for (const char* gone : {"Canvas/Panel/DistanceBlock/TitleDistance", "Canvas/Panel/DistanceBlock/Distance",
                           "Canvas/Panel/DistanceBlock/Disclaimer"})
    EXPECT_FALSE(Shown(gone)) << gone;

  // Walks away again, to the very place that counted as too far before.
  location.SetPosition(kLat + 0.01, kLon);
  f.Step(0.01);
  EXPECT_TRUE(screen.startButton->interactable) << "reaching the object is one-way";
  EXPECT_TRUE(Shown("Canvas/Panel/DistanceBlock/Reached"));
  Tap("Canvas/Panel/DistanceBlock");
  EXPECT_FALSE(Shown("Canvas/Error")) << "no too-far message once reached";
  Tap("Canvas/Panel/Buttons/FoundButton");
  f.Step(0.01);
  EXPECT_EQ(activeScene(), "QRScan");
}

TEST_F(ObjectScreenTest, FoundButtonWithoutTheCheckInScreenLogsAndStays) {
  Fill({Attraction(11, kLat, kLon)});
  // The device stands on the object before the screen opens, so the button is live at the tap and
  // only the missing scene can hold it back.
  location.SetPosition(kLat, kLon);
  Open(0);
  // Created after Open, so the message found must come from the tap.
  platform::LogCapture log;
  Tap("Canvas/Panel/Buttons/FoundButton");
  f.Step(0.01);
  EXPECT_EQ(activeScene(), "Object");
  EXPECT_TRUE(log.Contains("Screen 'QRScan' is not part of this build"));
}

TEST_F(ObjectScreenTest, BirdIconShowsOnlyForAVisitedObject) {
  stores.birds.updateBirdData({.id = 7, .name_lt = "Gandras", .name_en = "Stork"});
  (*stores.birds.birds)[0]->icon = Picture(90, 60);
  Fill({Attraction(11, kLat, kLon, 1, {}, 7), Attraction(12, kLat, kLon, 1, {}, 7)});
  // Progress is saved by object id, not by position: 12 is the object at position 1. Both objects
  // have the same bird, so the visit is all that tells them apart.
  state::PlayerData::Instance()->SaveObjectStatus(12, true, false);
  for (auto [position, visited] : {std::pair{0, false}, std::pair{1, true}}) {
    SCOPED_TRACE(position);
    Open(position);
    auto* icon = controls().birdIcon;
    EXPECT_EQ(icon->gameObject().activeSelf(), visited);
    // The picture is set for the unvisited object too; only the icon's active flag hides it.
    EXPECT_EQ(icon->texture, (*stores.birds.birds)[0]->icon);
    EXPECT_EQ(Size(icon), (platform::Vector2{90, 60})) << "at the icon's native size";
  }
}

TEST_F(ObjectScreenTest, AVisitedObjectSaysSoInPlaceOfTheNoticeToComeNear) {
  Fill({Attraction(11, kLat, kLon), Attraction(12, kLat, kLon)});
  state::PlayerData::Instance()->SaveObjectStatus(12, true, false);
  struct Case {
    int position;
    const char* language;
    bool visited;
    const char* text;
  };
  const Case cases[] = {
      {0, "Lithuanian", false, ""},
      {1, "Lithuanian", true, "Aplankyta"},
      {1, "English", true, "Visited"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.position) + " " + c.language);
    localisation.SetLanguage(c.language);
    Open(c.position);
    EXPECT_EQ(Shown("Canvas/Panel/DistanceBlock/Visited"), c.visited);
    // The device is far from the object here, so exactly one of the two lines shows: the notice
    // for a new object, "visited" for a known one.
    EXPECT_EQ(Shown("Canvas/Panel/DistanceBlock/Disclaimer"), !c.visited);
    if (c.visited) {
      EXPECT_EQ(Text("Canvas/Panel/DistanceBlock/Visited"), c.text);
    }
    // Called directly in place of moving the device, to bring up the reached state in which the
    // visited line must stay.
    controls().SetButtonInteractible();
    EXPECT_TRUE(Shown("Canvas/Panel/DistanceBlock/Reached"));
    EXPECT_EQ(Shown("Canvas/Panel/DistanceBlock/Visited"), c.visited) << "still said once reached";
  }
}

TEST_F(ObjectScreenTest, TheCarouselShowsItsPageAmongThePhotos) {
  Fill({Attraction(11, kLat, kLon)});
  Object(0).photos = {Picture(40, 30), Picture(30, 40), Picture(50, 50)};
  Open(0);
  const std::string page = "Canvas/Panel/PhotoFrame/PhotoPage";
  struct Step {
    const char* tap;
    const char* shown;
  };
  const Step steps[] = {{nullptr, "1 / 3"},
                        {"Canvas/Panel/PhotoFrame/ArrowRight", "2 / 3"},
                        {"Canvas/Panel/PhotoFrame/ArrowRight", "3 / 3"},
                        {"Canvas/Panel/PhotoFrame/ArrowRight", "1 / 3"},
                        {"Canvas/Panel/PhotoFrame/ArrowLeft", "3 / 3"}};
  for (const Step& step : steps) {
    if (step.tap) Tap(step.tap);
    // The page line is read one frame after the tap, and likewise after a new photo has been
    // added.
    f.Step(0.01);
    ASSERT_TRUE(Shown(page));
    EXPECT_EQ(Text(page + "/Page"), step.shown);
  }
  // The carousel stays on the photo at index 2, so only the total changes.
  Object(0).photos.push_back(Picture(20, 20));
  f.Step(0.01);
  EXPECT_EQ(Text(page + "/Page"), "3 / 4") << "a photo that arrives counts";

  // The screen is opened afresh on the shortened list, which checks the single-photo case at
  // set-up.
  Object(0).photos.resize(1);
  Open(0);
  f.Step(0.01);
  EXPECT_FALSE(Shown(page)) << "no page line for one photo";
}

TEST_F(ObjectScreenTest, DirectionsWithNothingToOpenThemSayWhereTheObjectIs) {
  Fill({Attraction(11, 54.6872, 25.2797)});
  struct Case {
    const char* name;
    bool opener, canOpen;
    const char* language;
    const char* message;  // none: nothing shown
  };
  const Case cases[] = {
      {"an opener that opens", true, true, "Lithuanian", nullptr},
      {"an opener with nothing to open with", true, false, "Lithuanian",
       "Žemėlapio atverti nepavyko. Objekto koordinatės: 54.6872,25.2797"},
      {"no opener at all", false, false, "English",
       "No map application could be opened. The object is at 54.6872,25.2797"},
  };
  // These two arrays run parallel to the table above, so a row added there needs an entry in each.
  // The null title stands for the row in which no pop-up appears.
  const char* titles[] = {nullptr, "Kelias iki objekto", "Directions"};
  const char* tooFar[] = {"Per toli", "Per toli", "Too far"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    localisation.SetLanguage(c.language);
    opener.canOpen = c.canOpen;
    platform::UrlOpener::SetInstance(c.opener ? &opener : nullptr);
    Open(0);
    Tap("Canvas/Panel/Buttons/DirectionsButton");
    EXPECT_EQ(Shown("Canvas/Error"), c.message != nullptr);
    if (c.message) {
      EXPECT_EQ(Text("Canvas/Error/Card/Message"), c.message);
    }
    if (titles[i]) {
      EXPECT_EQ(Text("Canvas/Error/Card/Title"), titles[i]);
    }
    // The same pop-up tells the too-far message afterwards, under its own title.
    if (c.message) Tap("Canvas/Error/Card/Buttons/OkButton");
    EXPECT_FALSE(Shown("Canvas/Error"));
    // Both messages share one pop-up, so its title must be written anew each time; otherwise the
    // directions title would stay above the too-far text.
    controls().ShowErrorMessage();
    EXPECT_EQ(Text("Canvas/Error/Card/Title"), tooFar[i]);
  }
  // The last row leaves no opener installed, so the fixture's own is put back.
  platform::UrlOpener::SetInstance(&opener);
}

TEST_F(ObjectScreenTest, WaysOutOfTheScreen) {
  // Empty scenes are enough to arrive in. They must be registered, because the screen does not
  // leave for a scene the engine lacks.
  for (const char* scene : {"MiniGame_Forest", "MiniGame_Swamp", "MiniGame_Meadow", "ObjectFound"})
    f.engine.scenes().Register(scene, [](platform::Scene&) {});
  // The coordinates test how numbers are written into the address: -0.00001 must not turn into
  // exponent form, and whole degrees appear without decimals. Habitat 99 is unknown and takes the
  // meadow.
  Fill({Attraction(11, 54.6872, 25.2797, 1), Attraction(12, -0.00001, -118.25, 3), Attraction(13, 1, 2, 99)});
  struct Case {
    int object;
    const char* miniGame;
    const char* directions;
  };
  const Case cases[] = {
      {0, "MiniGame_Forest", "https://maps.example/maps?saddr=My+Location&daddr=54.6872,25.2797"},
      {1, "MiniGame_Swamp", "https://maps.example/maps?saddr=My+Location&daddr=-0.00001,-118.25"},
      {2, "MiniGame_Meadow", "https://maps.example/maps?saddr=My+Location&daddr=1,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.object);
    opener.opened.clear();
    Open(c.object);
    Tap("Canvas/Panel/Buttons/DirectionsButton");
    controls().OpenLocationService();
    controls().OpenAppleMaps();
    // Three calls are made and two openings expected, so one of them opens nothing through the
    // opener here. The two that do must give the same address.
    EXPECT_EQ(opener.opened, (std::vector<std::string>{c.directions, c.directions}));
    controls().OpenMiniGameScreen();
    f.Step(0.01);
    EXPECT_EQ(activeScene(), c.miniGame);
  }
  Open(0);
  controls().OpenBirdFoundScreen();
  f.Step(0.01);
  EXPECT_EQ(activeScene(), "ObjectFound");
}

TEST_F(ObjectScreenTest, BackReturnsToTheObjectsListEnteringFromTheLeft) {
  Fill({Attraction(11, kLat, kLon), Attraction(12, kLat, kLon)});
  Open(1);
  Tap("Canvas/Panel/BackButton");
  f.Step(0.01);
  EXPECT_EQ(activeScene(), "Objects");
  auto* objects = platform::FindObjectOfType<screens::ObjectsScreenControls>();
  ASSERT_NE(objects, nullptr);
  // The list comes in from the left when returned to. Going back also drops the selected object to
  // -1 but keeps the route, so the list still has a route to show.
  EXPECT_EQ(objects->ObjectsScreenAnimator->currentStateName(), "ObjectsLeft");
  EXPECT_EQ(manager()->selectedObject, -1);
  EXPECT_EQ(manager()->selectedRoute, 0);
}

TEST_F(ObjectScreenTest, WithoutASelectedObjectTheScreenComesUpEmpty) {
  AddSeasons({5});
  Fill({Attraction(11, kLat, kLon)});
  // -1 means nothing is selected, and 4 lies past the end of a list that holds one object. Both
  // must be handled without reading an object.
  for (int position : {-1, 4}) {
    SCOPED_TRACE(position);
    Open(position);
    EXPECT_EQ(Text("Canvas/Panel/Title"), "");
    EXPECT_EQ(controls().photo->texture, nullptr);
    // The seasons come from the store and are filled in even without an object. With no object to
    // list them, the icon is dimmed.
    EXPECT_EQ(Season(0).seasonId, 5);
    EXPECT_FLOAT_EQ(Season(0).image->color().a, SeasonIcon::loweredAlpha);
    // The distance is measured each frame, so a few more frames show that having no object does
    // not count as having reached one.
    f.Steps(3, 0.01);
    EXPECT_FALSE(controls().startButton->interactable);
  }
}

}  // namespace
}  // namespace glendrow::test
