// The start scene's first download against the content server on loopback: the labels of the
// downloading pop-up, the size line and the confirmation, success, failure with a retry when
// "Start" is shown again, and what a return to the screen shows. Frames are stepped by hand; the
// feed phase's 0.2-second waits are counted in game time.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "app/BackDispatch.h"
#include "content/APICaller.h"
#include "content/ContentStores.h"
#include "content/DataParser.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/location/ScriptedLocation.h"
#include "platform/services/system/AppServices.h"
#include "screens/collection/CollectionScene.h"
#include "screens/start/StartScene.h"
#include "screens/start/StartScreenControls.h"
#include "state/BirdManager.h"
#include "state/RouteAndObjectManager.h"
#include "support/ContentTestSupport.h"
#include "support/FileSizeLimit.h"

namespace glendrow::screens {
namespace {

using content::APICaller;
using content::DataParser;
using platform::GameObject;

const std::string kEnglishBase = "Downloading information about birds and locations";
const std::string kEnglishStart = kEnglishBase + "...";
const std::string kSucceeded = "Informacija parsiųsta.";
const std::string kFailed = "Nepavyko parsiųsti duomenų. Patikrinkite interneto ryšį ir bandykite dar kartą.";
const std::string kSucceededEnglish = "Information downloaded.";
const std::string kFailedEnglish =
    "The data could not be downloaded. Check the internet connection and try again.";

std::string Media(int id, const std::string& file, int size) {
  return R"({"id": )" + std::to_string(id) + R"(, "file_name": ")" + file + R"(", "size": )" +
         std::to_string(size) + R"(, "updated_at": "2023-05-19T16:05:00.000000Z"})";
}

// One bird, one season, one route with one object (one photo, a Lithuanian audio guide only) and
// one habitat: four media files of 12345678 bytes in all, as the feeds state them.
void ServeContent(test::ContentFixture& f) {
  f.Serve("api/v1/birds.json",
          R"({"data": [{"id": 12, "name_lt": "Didžioji antis", "name_en": "Mallard", "visual": )" +
              Media(301, "antis.png", 1000) + "}]}");
  f.Serve("api/v1/conventional-signs.json",
          R"({"data": [{"id": 5, "name_lt": "Pavasaris", "name_en": "Spring", "icon": )" +
              Media(701, "pavasaris.png", 2000) + "}]}");
  f.Serve("api/v1/routes.json",
          R"({"data": [{"id": 3, "name_lt": "Pajūrio takas", "name_en": "Seaside trail", "routeobjs": [)"
          R"({"id": 41, "name_lt": "Kopos", "name_en": "Dunes", "paukstis_id": 12, "enviroment_id": 2, )"
          R"("nuotraukos": [)" +
              Media(501, "kopos.png", 12332678) + R"(], "lt_audio": )" + Media(601, "kopos-lt.wav", 10000) +
              R"(, "en_audio": {"id": 0, "file_name": "", "size": 0}}]}]})");
  f.Serve("api/v1/gamemaps.json", R"({"data": [{"id": 2, "name_lt": "Kopos", "name_en": "Dunes"}]})");
  platform::PixelBuffer pixels{2, 2, std::vector<std::uint8_t>(16, 200)};
  for (const char* file : {"storage/301/antis.png", "storage/701/pavasaris.png", "storage/501/kopos.png"}) {
    std::filesystem::create_directories((f.served() / file).parent_path());
    ASSERT_TRUE(platform::ImageCodec::EncodePng(pixels, (f.served() / file).string()));
  }
  // A WAV header of 8 kHz 8-bit mono with four samples of silence.
  const std::string wav =
      std::string("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x40\x1f\0\0\x40\x1f\0\0\x01\0\x08\0", 36) +
      std::string("data\x04\0\0\0\x80\x80\x80\x80", 12);
  f.Serve("storage/601/kopos-lt.wav", wav);
}

void ServeEmptyContent(test::ContentFixture& f) {
  for (const char* feed : {"birds", "conventional-signs", "routes", "gamemaps"})
    f.Serve(std::string("api/v1/") + feed + ".json", R"({"data": []})");
}

class StartFixture {
 public:
  explicit StartFixture(const std::string& language = "English") : localisation(nullptr, language) {
    platform::Localisation::SetInstance(&localisation);
    platform::Location::SetInstance(&location);
    platform::AppServices::SetInstance(&appServices);
    engine().AddHook(platform::FramePhase::Layout, [] { platform::UiLayout::Run(); });
    engine().scenes().Register("Start", [this](platform::Scene&) { StartScene::Build(stores); });
  }
  ~StartFixture() {
    engine().Shutdown();
    appServices.Join();
    platform::AppServices::SetInstance(nullptr);
    platform::Location::SetInstance(nullptr);
    platform::Localisation::SetInstance(nullptr);
  }

  platform::Engine& engine() { return content.engine.engine; }
  void Load() { engine().LoadFirstScene("Start"); }
  void Reload() {
    engine().scenes().LoadScene("Start");
    Step();  // the load happens at the end of this frame
    Step();  // the new screen's start step
  }
  void Step(double dt = 0.25) { content.engine.Step(dt); }
  bool StepUntil(const std::function<bool()>& done) { return content.StepUntil(done, 0.25); }

  StartScreenControls& controls() { return *platform::FindObjectOfType<StartScreenControls>(true); }
  std::string label() { return controls().downloadingLabel->text; }
  bool downloading() { return controls().downloadingPopUp->activeSelf(); }
  bool confirming() { return controls().downloadConfirmationPopup->activeSelf(); }
  int delivered() { return APICaller::Instance()->downloadedImagesCount; }

  // A finger's tap in the middle of the named object, through the scene's EventSystem.
  void Tap(const std::string& path) {
    GameObject* target = engine().scenes().activeScene().Find(path);
    ASSERT_NE(target, nullptr) << path;
    const auto point = platform::Canvas::WorldToScreen(target->rectTransform()->worldRect().center());
    platform::EventSystem::current()->Inject({platform::InputEvent::Type::PointerDown, point});
    platform::EventSystem::current()->Inject({platform::InputEvent::Type::PointerUp, point});
    Step();
  }
  void Back() {
    app::DispatchBack();
    Step();
  }

  test::ContentFixture content;
  platform::Localisation localisation;
  platform::ScriptedLocation location;
  platform::AppServices appServices{std::vector<std::filesystem::path>{}};
  content::ContentStores stores;
};

const std::string kOkButton = "Canvas/DownloadConfirmationPopup/Card/Buttons/OkButton";
const std::string kCloseButton = "Canvas/DownloadingPopUp/Card/Buttons/CloseButton";

TEST(StartSceneTest, FeedPhaseCyclesTheLabelAndTimesOutAfter150Waits) {
  StartFixture f;
  ServeContent(f.content);
  f.content.StartServer({"--stall", "/api/v1/birds"});
  f.Load();
  f.Step(0.125);  // the screen's start step
  EXPECT_TRUE(f.downloading());
  EXPECT_FALSE(f.confirming());
  EXPECT_EQ(f.label(), kEnglishStart);
  // Real sockets take real time: the three answered feeds arrive while game time stands still,
  // so the frame count below depends on the clock alone.
  ASSERT_TRUE(f.content.StepUntil(
      [] {
        const DataParser* p = DataParser::Instance();
        return p->routesDownloaded && p->seasonsDownloaded && p->environmentsDownloaded;
      },
      0));
  f.Step(0.125);
  EXPECT_EQ(f.label(), kEnglishStart);
  const std::string cycle[] = {kEnglishBase + "...", kEnglishBase,         kEnglishBase + ".",
                               kEnglishBase + "..",  kEnglishBase + "...", kEnglishBase};
  f.Step(0.125);  // 0.25 s after the first label: the first 0.2-second wait is over
  EXPECT_EQ(f.label(), cycle[0]);
  for (int wait = 2; wait <= 149; ++wait) {
    f.Step();
    if (wait <= 6) {
      EXPECT_EQ(f.label(), cycle[wait - 1]) << wait;
    }
  }
  EXPECT_FALSE(f.content.log.Contains("Photos to get "));
  f.Step();  // the 150th wait: 30 s exceeded in single precision
  EXPECT_TRUE(f.content.log.Contains("Photos to get "));
  EXPECT_TRUE(DataParser::Instance()->IsDownloading());
  // The size counts what has arrived: the season, the route's photo and its audio guide.
  EXPECT_EQ(f.controls().bytesToDownload->text, "(11.77 MB)");
  EXPECT_TRUE(f.downloading());
}

TEST(StartSceneTest, MediaLeftToFetchWaitForTheConfirmationBeforeClosing) {
  StartFixture f;
  ServeContent(f.content);
  f.content.StartServer({"--delay-ms", "40"});  // media surely still missing once the feeds are in
  f.Load();
  ASSERT_TRUE(f.StepUntil([&] { return f.confirming(); }));
  EXPECT_EQ(f.controls().bytesToDownload->text, "(11.77 MB)");
  EXPECT_FALSE(f.controls().userConfirmation);
  EXPECT_EQ(f.content.log.Count("Photos to get 4"), 1);

  EXPECT_TRUE(f.controls().downloadProgress->activeInHierarchy()) << "the progress beside the label";
  ASSERT_TRUE(f.StepUntil([&] { return f.label() == kSucceededEnglish; }));
  EXPECT_EQ(f.delivered(), 4);
  EXPECT_EQ(f.controls().downloadedSize->text, "11.8 / 11.8 MB") << "every file's size as the feeds state it";
  EXPECT_FLOAT_EQ(f.controls().downloadProgressFill->anchorMax().x, 1);
  for (int i = 0; i < 5; ++i) f.Step();
  EXPECT_TRUE(f.downloading());
  EXPECT_EQ(f.label(), kSucceededEnglish);

  f.Tap(kOkButton);
  EXPECT_TRUE(f.controls().userConfirmation);
  EXPECT_FALSE(f.confirming());
  f.Step();
  EXPECT_FALSE(f.downloading());

  // Everything is there now: a return to the screen shows neither pop-up.
  f.Reload();
  for (int i = 0; i < 3; ++i) f.Step();
  EXPECT_FALSE(f.downloading());
  EXPECT_FALSE(f.confirming());
  EXPECT_EQ(platform::FindObjectsOfType<DataParser>().size(), 1u);
}

// The 0.2-second step under way when the last feed comes in ends then: the confirmation and the
// media phase do not wait out the rest of it (game time stands still here).
TEST(StartSceneTest, TheFeedPhaseEndsOnceTheLastFeedIsIn) {
  StartFixture f;
  ServeContent(f.content);
  f.content.StartServer({"--delay-ms", "40"});  // media surely still missing once the feeds are in
  f.Load();
  f.Step(0.125);  // the screen's start step
  ASSERT_TRUE(f.content.StepUntil([] { return !DataParser::Instance()->IsDownloading(); }, 0));
  f.Step(0);
  EXPECT_EQ(f.content.log.Count("Photos to get 4"), 1);
  EXPECT_TRUE(f.confirming());
  EXPECT_EQ(f.controls().bytesToDownload->text, "(11.77 MB)");
}

TEST(StartSceneTest, NothingLeftToFetchClosesTheDownloadingPopupOnItsOwn) {
  StartFixture f("Lithuanian");
  ServeEmptyContent(f.content);
  f.content.StartServer();
  f.Load();
  ASSERT_TRUE(f.StepUntil([&] { return f.label() == kSucceeded; }));
  EXPECT_TRUE(f.downloading());  // shown in the frame the success text is set
  EXPECT_FALSE(f.confirming());
  EXPECT_TRUE(f.controls().userConfirmation);
  EXPECT_EQ(f.controls().bytesToDownload->text, "(0 MB)");
  f.Step();
  EXPECT_FALSE(f.downloading());
  EXPECT_FALSE(f.confirming());
}

TEST(StartSceneTest, FailedFeedShowsTheFailureAndIsFetchedAgainWhenStartIsShownAgain) {
  StartFixture f;
  ServeContent(f.content);
  // Every answer takes 40 ms, so the icons, requested once their feeds are in, are surely still
  // missing when the screen looks right after the feeds: icons are fetched in parallel and can
  // otherwise be in within a frame.
  f.content.StartServer({"--fail", "/api/v1/routes=503", "--delay-ms", "40"});
  f.Load();
  ASSERT_TRUE(f.StepUntil([&] { return f.label() == kFailedEnglish; }));
  DataParser* parser = DataParser::Instance();
  EXPECT_FALSE(parser->routesDownloaded);
  // The failure can be shown before the icons are in; they still arrive, and nothing more.
  ASSERT_TRUE(f.StepUntil([&] { return f.delivered() == 2; }));  // the bird's and the season's icons
  EXPECT_EQ(f.content.log.Count("Failed to get Routes data"), 1);
  for (int i = 0; i < 5; ++i) f.Step();
  EXPECT_TRUE(f.downloading());  // the failure stays until the visitor closes it
  // Shown only when the two icons were still on their way as the feed phase ended: a race.
  if (f.confirming()) {
    // The back key closes the pop-up on top first, as its button would.
    f.Back();
    EXPECT_FALSE(f.confirming());
    EXPECT_TRUE(f.downloading());
  }
  f.Back();
  EXPECT_FALSE(f.downloading());

  f.content.StartServer({"--delay-ms", "40"});  // the server is back, at a new address
  f.Reload();
  EXPECT_EQ(DataParser::Instance(), parser);  // the first coordinator keeps serving
  EXPECT_TRUE(f.downloading());
  ASSERT_TRUE(f.StepUntil([&] { return parser->routesDownloaded && f.confirming(); }));
  EXPECT_EQ(f.content.log.Count("Failed to get Routes data"), 1);
  f.Tap(kOkButton);
  ASSERT_TRUE(f.StepUntil([&] { return !f.downloading(); }));
  EXPECT_EQ(f.label(), kSucceededEnglish);
  EXPECT_EQ(f.delivered(), 4);
}

// A bird whose icon names no file is not requested (its address would be "storage/0/") nor waited
// for; a file that fails ends the media phase with the failure text once every request is answered.
TEST(StartSceneTest, MediaThatNameNoFileOrFailStillEndTheMediaPhase) {
  struct Case {
    const char* name;
    std::vector<std::string> serverFlags;
    int delivered;
    const char* language;
    const std::string& label;
  };
  const Case cases[] = {
      {"a bird without an icon", {}, 4, "English", kSucceededEnglish},
      {"and a season icon that fails", {"--fail", "/storage/701/=404"}, 3, "English", kFailedEnglish},
      {"the same in Lithuanian", {"--fail", "/storage/701/=404"}, 3, "Lithuanian", kFailed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartFixture f(c.language);
    ServeContent(f.content);
    f.content.Serve("api/v1/birds.json", R"({"data": [{"id": 12, "name_lt": "Didžioji antis", "visual": )" +
                                             Media(301, "antis.png", 1000) +
                                             R"(}, {"id": 13, "name_lt": "Gulbė", "visual": null}]})");
    f.content.StartServer(c.serverFlags);
    f.Load();
    // No tap: at network speed every file can be in before the feed phase ends, and then no
    // confirmation is shown; the label does not wait for one.
    ASSERT_TRUE(f.StepUntil([&] { return f.label() == c.label; })) << f.label();
    EXPECT_EQ(f.delivered(), c.delivered);
    EXPECT_EQ(f.content.log.Count("Photos to get 4"), 1);
    EXPECT_FALSE(f.content.log.Contains("storage/0/"));
  }
}

// The start screen and the log tell the storage problem once; nothing was delivered. The
// reason is given whole, or by its start and end where it names a file.
void ExpectStorageProblemToldOnce(StartFixture& f, const std::string& reason, const std::string& end = "") {
  const std::string prefix = f.localisation.currentLanguage() == "English"
                                 ? StartScreenControls::kStorageFailedEnglish
                                 : StartScreenControls::kStorageFailed;
  ASSERT_TRUE(f.StepUntil([&] { return f.label().starts_with(prefix); })) << f.label();
  const std::string told = f.label().substr(prefix.size());
  if (end.empty())
    EXPECT_EQ(told, reason);
  else
    EXPECT_TRUE(told.starts_with(reason) && told.ends_with(end)) << told;
  EXPECT_EQ(f.delivered(), 0);
  auto errors = f.content.log.Messages(platform::LogLevel::Error);
  EXPECT_EQ(
      std::count_if(errors.begin(), errors.end(),
                    [](const std::string& line) { return line.starts_with("Media files cannot be kept"); }),
      1);
}

// A file where the media cache folder belongs: nothing could be kept, so nothing is downloaded
// (a stalled storage shows any attempt), and the screen and the log say why, once.
TEST(StartSceneTest, AMediaCacheThatCannotBeMadeIsToldOnceAndNothingIsDownloaded) {
  StartFixture f;
  ServeContent(f.content);
  std::filesystem::remove_all(f.content.persistent() / "caching");
  std::ofstream(f.content.persistent() / "caching") << "in the way";
  f.content.StartServer({"--stall", "/storage/"});
  f.Load();  // with nothing to fetch the phase may end before a confirmation: no tap
  const std::string folder = (f.content.persistent() / "caching").string();
  ExpectStorageProblemToldOnce(f, "cannot create folder " + folder + ": Not a directory");
}

// No file fits on the storage: the first failed write is told once, on the screen and in the
// log with its reason; later files are not downloaded or, if already coming, not written, and
// every request still gets its answer, so the phase ends.
TEST(StartSceneTest, AFullStorageIsToldOnceAndStopsTheDownloads) {
  StartFixture f;
  ServeContent(f.content);
  for (const char* file : {"storage/301/antis.png", "storage/701/pavasaris.png", "storage/501/kopos.png",
                           "storage/601/kopos-lt.wav"})
    f.content.Serve(file, std::string(64 * 1024, 'x'));
  f.content.StartServer();
  test::FileSizeLimit limit(16 * 1024);
  ASSERT_TRUE(limit.set);
  f.Load();  // the files can all be answered before the feed phase ends: no tap
  ExpectStorageProblemToldOnce(f, "cannot write ", ": File too large");
  EXPECT_FALSE(f.content.log.Contains("Cannot write cache file"));
}

TEST(StartSceneTest, FeedsCompleteWithMediaMissingOpenThePopupWithoutATask) {
  StartFixture f;
  ServeContent(f.content);
  f.content.StartServer({"--stall", "/storage/501/"});
  f.Load();
  ASSERT_TRUE(f.StepUntil([&] { return f.confirming(); }));
  f.Tap(kOkButton);
  f.Tap(kCloseButton);  // stops the download task for good
  EXPECT_FALSE(f.downloading());
  for (int i = 0; i < 5; ++i) f.Step();
  EXPECT_FALSE(f.downloading());
  // Files are written off the main thread: wait until only the stalled photo is on its way, so
  // no answer lands between the label and the check below.
  ASSERT_TRUE(f.StepUntil([] {
    const APICaller* api = APICaller::Instance();
    return api->imageDownloader()->waitingForDownloadsCount() == 1 &&
           api->audioDownloader()->waitingForDownloadsCount() == 0;
  }));

  f.Reload();
  EXPECT_TRUE(f.downloading());
  EXPECT_FALSE(f.confirming());
  EXPECT_EQ(f.label(), StartScreenControls::DownloadingText("English", f.delivered() % 3));
  const std::string shown = f.label();
  for (int i = 0; i < 10; ++i) f.Step();
  EXPECT_TRUE(f.downloading());  // no task closes it
  EXPECT_EQ(f.label(), shown);
}

TEST(StartSceneTest, LanguageButtonSwitchesTheArtAndTheRoutesButton) {
  StartFixture f("Lithuanian");
  ServeEmptyContent(f.content);
  f.content.StartServer();
  f.Load();
  ASSERT_TRUE(f.StepUntil([&] { return f.label() == kSucceeded; }));
  f.Step();
  auto& scene = f.engine().scenes().activeScene();
  auto routesLabel = [&] {
    return scene.Find("Canvas/RoutesButton/Label")->GetComponent<platform::Text>()->text;
  };
  EXPECT_TRUE(f.controls().lt_title->activeSelf());
  EXPECT_FALSE(f.controls().en_title->activeSelf());
  EXPECT_EQ(routesLabel(), "Maršrutai");
  f.Tap("Canvas/lt_background/englishButton");
  EXPECT_EQ(f.localisation.currentLanguage(), "English");
  EXPECT_TRUE(f.controls().en_title->activeSelf());
  EXPECT_FALSE(f.controls().lt_background->activeSelf());
  EXPECT_TRUE(scene.Find("Canvas/en_background/lithuanianButton")->activeInHierarchy());
  EXPECT_EQ(routesLabel(), "Routes");

  f.Tap("Canvas/en_background/lithuanianButton");
  EXPECT_EQ(f.localisation.currentLanguage(), "Lithuanian");
  EXPECT_TRUE(f.controls().lt_background->activeSelf());
  EXPECT_EQ(routesLabel(), "Maršrutai");
}

TEST(StartSceneTest, CollectionButtonOpensTheCollectionOnlyOnceTheAppHasIt) {
  for (bool registered : {false, true}) {
    SCOPED_TRACE(registered);
    StartFixture f("Lithuanian");
    if (registered)
      f.engine().scenes().Register("Collection",
                                   [&f](platform::Scene&) { CollectionScene::Build(f.stores); });
    ServeEmptyContent(f.content);
    f.content.StartServer();
    f.Load();
    ASSERT_TRUE(f.StepUntil([&] { return f.label() == kSucceeded; }));
    f.Step();
    const GameObject* button = f.engine().scenes().activeScene().Find("Canvas/CollectionButton");
    EXPECT_EQ(button != nullptr, registered) << "a button never leads nowhere";
    if (!registered) continue;
    f.Tap("Canvas/CollectionButton");
    f.Step();
    EXPECT_EQ(f.engine().scenes().activeScene().name(), "Collection");
  }
}

// The pictures the build painted, copied into the fixture's asset folder.
void InstallArt(const test::ContentFixture& content, const std::vector<std::string>& files) {
  for (const std::string& file : files) {
    std::filesystem::create_directories(content.assets() / "start");
    std::filesystem::copy_file(GLENDROW_BINARY_DIR "/assets/start/" + file,
                               content.assets() / "start" / file);
  }
}

TEST(StartSceneTest, PaintedArtCoversTheScreenAndMissingPicturesFallBackToPlainColours) {
  StartFixture f("Lithuanian");
  InstallArt(f.content, {"lt_background.png", "lt_background_popup.png", "en_background_popup.png"});
  ServeEmptyContent(f.content);
  f.content.StartServer();
  f.Load();
  ASSERT_TRUE(f.StepUntil([&] { return f.label() == kSucceeded; }));
  f.Step();
  StartScreenControls& controls = f.controls();
  // Laid out once shown, as any pop-up.
  controls.downloadingPopUp->SetActive(true);
  controls.en_background_popup->SetActive(true);
  f.Step();
  for (GameObject* art :
       {controls.lt_background, controls.lt_background_popup, controls.en_background_popup}) {
    GameObject* picture = art->Find("Picture");
    ASSERT_NE(picture, nullptr) << art->name();
    EXPECT_EQ(picture->transform().GetSiblingIndex(), 0) << art->name();  // under the buttons
    auto* image = picture->GetComponent<platform::RawImage>();
    ASSERT_TRUE(image && image->texture) << art->name();
    const bool screen = art == controls.lt_background;
    EXPECT_EQ(image->texture->width(), screen ? 1080 : 960) << art->name();
    EXPECT_EQ(image->texture->height(), screen ? 1920 : 900) << art->name();
    // Covers its art object whatever the shape, keeping the picture's aspect.
    const auto rect = picture->rectTransform()->rect(), frame = art->rectTransform()->rect();
    EXPECT_GE(rect.width + 0.5f, frame.width) << art->name();
    EXPECT_GE(rect.height + 0.5f, frame.height) << art->name();
    EXPECT_NEAR(rect.width / rect.height, float(image->texture->width()) / image->texture->height(), 0.01f);
    EXPECT_EQ(art->Find("Land"), nullptr);
  }
  // The English background is missing: the plain colours, and one warning naming the file.
  EXPECT_EQ(controls.en_background->Find("Picture"), nullptr);
  EXPECT_NE(controls.en_background->Find("Land"), nullptr);
  const auto warnings = f.content.log.Messages(platform::LogLevel::Warning);
  ASSERT_EQ(std::count_if(warnings.begin(), warnings.end(),
                          [](const std::string& w) { return w.starts_with("Scene art not found"); }),
            1);
  EXPECT_TRUE(f.content.log.Contains("Scene art not found, showing plain colours instead: " +
                                     (f.content.assets() / "start/en_background.png").string()));
  // The language buttons still sit on the art and switch it.
  controls.downloadingPopUp->SetActive(false);
  f.Tap("Canvas/lt_background/englishButton");
  EXPECT_TRUE(controls.en_background->activeSelf());
  EXPECT_FALSE(controls.lt_background->activeSelf());
}

}  // namespace
}  // namespace glendrow::screens
