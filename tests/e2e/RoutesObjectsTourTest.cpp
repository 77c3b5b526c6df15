// Whole-app tours of the route guide screens, headless, against the content server with sample
// content: start -> routes -> a route's objects -> language switch -> back to routes -> back to
// start; a route's objects -> a visited object, far away, then reached -> back to its objects; and
// the arrival banner over the objects list, with alerts on and off.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "platform/engine/Texture.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "screens/common/Theme.h"
#include "state/PlayerData.h"
#include "support/ContentServerProcess.h"
#include "support/SampleContent.h"
#include "support/TempDir.h"

namespace glendrow::test {
namespace {

const char* const kDownloaded = "Informacija parsiųsta.";
const std::string kRows = "Canvas/Panel/RoutesList/Viewport/Content/";
const std::string kObjects = "Canvas/Panel/ObjectsList/Viewport/Content/";

class RoutesObjectsTourTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& text) {
    const std::string path = dir.str() + "/" + name;
    std::ofstream(path) << text;
    return path;
  }
  // Runs go at the wall clock's pace: each starts with the feed phase, whose 30 s of the fast clock
  // can run out before a loaded machine's loopback server answers.
  int RunApp(const std::string& script, const std::string& camera = "") {
    // Each run starts from a fresh progress holder, as a new process of the app would.
    state::PlayerData::ResetForNewRun();
    app::Settings settings;
    settings.headless = true;
    settings.cameraSource = camera;
    if (!assetFolder.empty()) settings.assetFolder = assetFolder;
    settings.randomSeed = 5;  // the swamp's bird on its sixth spot
    settings.contentBaseAddress = server->baseUrl();
    settings.dataFolder = data;
    settings.language = "Lithuanian";
    settings.pace = app::Settings::Pace::Realtime;
    settings.arrivalAlerts = arrivalAlerts;
    settings.scriptFile = Write("script.txt", script);
    app::App app(settings);
    const int code = app.Run();
    failure = app.failure();
    return code;
  }
  std::string Shot(const std::string& name) const { return dir.str() + "/" + name; }
  // Steps from the start screen, once the download is done, to object `row` of the Čepkeliai route.
  static std::string ToObjectOfCepkeliai(int row) {
    return "wait-until text Canvas/DownloadingPopUp/Card/Message \"" + std::string(kDownloaded) +
           "\" 3000\n"
           "frames 3\n"
           "tap Canvas/RoutesButton\n"
           "wait-until scene Routes\n"
           "frames 3\n"
           "tap " +
           kRows + "RouteRow1\nwait-until scene Objects\nwait 1\ntap " + kObjects + "ObjectRow" +
           std::to_string(row) + "\nwait-until scene Object\n";
  }
  // Serves the sample content (small photos) and lets a first run download everything, so the
  // tours' start screen has nothing left to confirm.
  void DownloadSampleContent() {
    ASSERT_TRUE(GenerateSampleContent(content)) << "build glendrow-sample-content";
    server = std::make_unique<ContentServerProcess>(
        std::vector<std::string>{"--root", content, "--host", "127.0.0.1", "--port", "0"});
    // A first run downloads everything, so the tour's start screen has nothing left to confirm.
    ASSERT_EQ(RunApp("wait-until text Canvas/DownloadingPopUp/Card/Message \"" + std::string(kDownloaded) +
                     "\" 120\nquit\n"),
              0)
        << failure;
  }

  TempDir dir;
  std::string content = dir.str() + "/content";
  std::string data = dir.str() + "/data";
  std::unique_ptr<ContentServerProcess> server;
  std::string failure;
  // Empty: none, so the screens show their plain colours; the mini games need their painted spots.
  std::string assetFolder;
  bool arrivalAlerts = true;
};

// A screenshot is a real 1080 x 1920 PNG showing the list: a row's face near the top of the list and
// the background below the last row (four rows of the objects list end above y 1600, its map button
// starts at 1700).
void ExpectListShot(const std::string& path, platform::Color row, platform::Color background) {
  SCOPED_TRACE(path);
  auto bytes = platform::Files::ReadBytes(path);
  ASSERT_TRUE(bytes && bytes->size() > 8);
  const std::vector<std::uint8_t> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  EXPECT_TRUE(std::equal(signature.begin(), signature.end(), bytes->begin()));
  auto pixels = platform::ImageCodec::DecodePixels(*bytes, 4096, 4096);
  ASSERT_TRUE(pixels);
  ASSERT_EQ(pixels->width, 1080);
  ASSERT_EQ(pixels->height, 1920);
  auto near = [&](int x, int y, platform::Color c) {
    const std::uint8_t* p = &pixels->rgba[(std::size_t(y) * pixels->width + x) * 4];
    return std::abs(p[0] - c.r * 255) < 4 && std::abs(p[1] - c.g * 255) < 4 && std::abs(p[2] - c.b * 255) < 4;
  };
  EXPECT_TRUE(near(1000, 430, row)) << "the first row's face";
  // Above the objects list's map button at the foot of the screen.
  EXPECT_TRUE(near(540, 1645, background)) << "below the last row";
}

TEST_F(RoutesObjectsTourTest, StartRoutesObjectsLanguageSwitchAndBack) {
  ASSERT_NO_FATAL_FAILURE(DownloadSampleContent());
  {
    // The visitor has finished the Nemunas Delta (4 objects) and visited one place of Čepkeliai.
    platform::PreferenceStore prefs(data + "/" + app::App::kPreferencesFile);
    prefs.SetInt("route_progress_4", 4);
    prefs.SetInt("route_progress_2", 1);
    prefs.SetInt("object_status_201", 1);
    ASSERT_TRUE(prefs.Save());
  }

  const std::string tour = "wait-until text Canvas/DownloadingPopUp/Card/Message \"" +
                           std::string(kDownloaded) +
                           "\" 3000\n"
                           "frames 3\n"
                           "tap Canvas/RoutesButton\n"
                           "wait-until scene Routes\n"
                           "frames 3\n"
                           "expect-text " +
                           kRows +
                           "RouteRow0/Name \"Kuršių nerija (0/5)\"\n"
                           "expect-text " +
                           kRows +
                           "RouteRow1/Name \"Čepkelių raistas (1/4)\"\n"
                           "expect-text " +
                           kRows +
                           "RouteRow3/Name \"Nemuno delta (4/4)\"\n"
                           "expect-active " +
                           kRows +
                           "RouteRow3/Outline true\n"
                           "expect-active " +
                           kRows +
                           "RouteRow1/Outline false\n"
                           "expect-active Canvas/Panel/englishButton true\n"
                           "expect-active Canvas/Panel/lithuanianButton false\n"
                           "screenshot " +
                           Shot("routes.png") +
                           "\n"
                           "tap " +
                           kRows +
                           "RouteRow1\n"
                           "expect-scene Routes\n"
                           "wait-until scene Objects\n"
                           "wait 1\n"
                           "expect-text Canvas/Panel/Title \"Čepkelių raistas\"\n"
                           "expect-text " +
                           kObjects +
                           "ObjectRow0/Name \"Marcinkonių pušynai\"\n"
                           "expect-active " +
                           kObjects +
                           "ObjectRow0/Outline true\n"
                           "expect-active " +
                           kObjects +
                           "ObjectRow1/Outline false\n"
                           "screenshot " +
                           Shot("objects.png") +
                           "\n"
                           "tap Canvas/Panel/englishButton\n"
                           "expect-text Canvas/Panel/Title \"Čepkeliai Marsh\"\n"
                           "expect-text " +
                           kObjects +
                           "ObjectRow0/Name \"Marcinkonys pine forests\"\n"
                           "expect-active Canvas/Panel/lithuanianButton true\n"
                           "expect-active Canvas/Panel/englishButton false\n"
                           "screenshot " +
                           Shot("objects-en.png") +
                           "\n"
                           "tap Canvas/Panel/BackButton\n"
                           "wait-until scene Routes\n"
                           "frames 3\n"
                           "expect-text " +
                           kRows +
                           "RouteRow0/Name \"Curonian Spit (0/5)\"\n"
                           "expect-active Canvas/Panel/lithuanianButton true\n"
                           "tap Canvas/Panel/BackButton\n"
                           "wait-until scene Start\n"
                           "quit\n";
  ASSERT_EQ(RunApp(tour), 0) << failure;

  for (const char* shot : {"routes.png", "objects.png", "objects-en.png"})
    ExpectListShot(Shot(shot), screens::theme::kPine, screens::theme::kForest);
}

TEST_F(RoutesObjectsTourTest, AnObjectFarAwayThenReachedAndBackToItsRoute) {
  ASSERT_NO_FATAL_FAILURE(DownloadSampleContent());
  {
    platform::PreferenceStore prefs(data + "/" + app::App::kPreferencesFile);
    prefs.SetInt("object_status_201", 1);
    ASSERT_TRUE(prefs.Save());
  }

  // Marcinkonių pušynai (54.06, 24.4), reach 50 m: 4 km away, then on the spot.
  const std::string tour =
      ToObjectOfCepkeliai(0) +
      "set-location 54.0964 24.4\n"
      "frames 3\n"
      "expect-text Canvas/Panel/Title \"Marcinkonių pušynai\"\n"
      "expect-active Canvas/Panel/DistanceBlock/BirdSlot/BirdIcon true\n"
      "expect-active Canvas/Panel/PhotoFrame/ArrowRight true\n"
      "expect-text Canvas/Panel/DistanceBlock/Visited \"Aplankyta\"\n"
      "expect-active Canvas/Panel/DistanceBlock/Disclaimer false\n"
      "expect-text Canvas/Panel/PhotoFrame/PhotoPage/Page \"1 / 3\"\n"
      "tap Canvas/Panel/PhotoFrame/ArrowLeft\n"
      "expect-text Canvas/Panel/PhotoFrame/PhotoPage/Page \"3 / 3\"\n"
      "tap Canvas/Panel/PhotoFrame/ArrowRight\n"
      "expect-text Canvas/Panel/DistanceBlock/Distance \"4 KM\"\n"
      "expect-interactable Canvas/Panel/Buttons/FoundButton false\n"
      "tap Canvas/Panel/DistanceBlock\n"
      "expect-text Canvas/Error/Card/Message \"Jūs per toli nuo objekto. Trūksta 4 KM\"\n"
      "tap Canvas/Error/Card/Buttons/OkButton\n"
      "set-location 54.06 24.4\n"
      "wait-until active Canvas/Panel/DistanceBlock/Reached 5\n"
      "expect-interactable Canvas/Panel/Buttons/FoundButton true\n"
      "expect-active Canvas/Panel/DistanceBlock/Visited true\n"
      "tap Canvas/Panel/Buttons/DirectionsButton\n"
      "expect-text Canvas/Error/Card/Message \"Žemėlapio atverti nepavyko. Objekto koordinatės: "
      "54.06,24.4\"\n"
      "back\n"
      "expect-active Canvas/Error false\n"
      "back\n"
      "wait-until scene Objects\n"
      "wait 1\n"
      "expect-text Canvas/Panel/Title \"Čepkelių raistas\"\n"
      "log-tail 40\n"
      "quit\n";
  testing::internal::CaptureStdout();
  const int code = RunApp(tour);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_EQ(code, 0) << failure;
  EXPECT_NE(
      out.find("log: info: Opening URL: https://www.google.com/maps?saddr=My+Location&daddr=54.06,24.4"),
      std::string::npos)
      << out;
}

// On the Čepkeliai objects list the visitor walks up to the nature trail (54.045, 24.435): the app's
// banner names it over the list and "Atidaryti" opens it; with alerts off nothing shows.
TEST_F(RoutesObjectsTourTest, ArrivingAtAnObjectOfTheRouteShowsTheBannerUnlessAlertsAreOff) {
  ASSERT_NO_FATAL_FAILURE(DownloadSampleContent());
  const std::string toList =
      "wait-until text Canvas/DownloadingPopUp/Card/Message \"" + std::string(kDownloaded) +
      "\" 3000\nframes 3\ntap Canvas/RoutesButton\nwait-until scene Routes\n"
      "frames 3\ntap " +
      kRows + "RouteRow1\nwait-until scene Objects\nwait 1\nset-location 54.045 24.435\n";
  arrivalAlerts = false;
  ASSERT_EQ(RunApp(toList + "wait 1\nexpect-active ArrivalAlert/Banner false\nquit\n"), 0) << failure;
  arrivalAlerts = true;
  ASSERT_EQ(
      RunApp(toList +
             "wait-until active ArrivalAlert/Banner 5\n"
             "expect-text ArrivalAlert/Banner/Message \"Pasiekėte objektą: Čepkelių pažintinis takas\"\n"
             "tap ArrivalAlert/Banner/OpenButton\n"
             "wait-until scene Object\n"
             "expect-text Canvas/Panel/Title \"Čepkelių pažintinis takas\"\n"
             "wait-until active Canvas/Panel/DistanceBlock/Reached 5\n"
             "expect-active ArrivalAlert/Banner false\n"
             "quit\n"),
      0)
      << failure;
}

// Without a camera the visitor types the number on the object's poster: another object's number
// is refused, the object's own opens its habitat's game, and finding the bird records the visit
// as a scanned code does: the route's progress, the object and its bird.
TEST_F(RoutesObjectsTourTest, WithoutACameraThePostersNumberChecksInAndTheVisitIsRecorded) {
  ASSERT_NO_FATAL_FAILURE(DownloadSampleContent());
  assetFolder = GLENDROW_BINARY_DIR "/assets";
  const std::string pad = "Canvas/Panel/NumberEntry/";
  auto type = [&pad](const std::string& digits) {
    std::string steps;
    for (char d : digits) steps += "tap " + pad + "Digit" + d + "\n";
    return steps + "tap " + pad + "CheckInButton\n";
  };
  // Čepkelių gamtos takas (54.045, 24.435), object 202 in the swamp, its bird 3.
  const std::string tour = ToObjectOfCepkeliai(1) +
                           "set-location 54.045 24.435\n"
                           "wait-until active Canvas/Panel/DistanceBlock/Reached 5\n"
                           "expect-active Canvas/Panel/DistanceBlock/Visited false\n"
                           "tap Canvas/Panel/Buttons/FoundButton\n"
                           "wait-until scene QRScan\n"
                           "frames 2\n"
                           "expect-active " +
                           pad + "Notice true\n" + type("201") +
                           "expect-text Canvas/Panel/Title \"Netinkamas QR kodas. Bandykite dar kartą\"\n"
                           "expect-scene QRScan\n" +
                           type("202") +
                           "wait-until scene MiniGame_Swamp 10\n"
                           "frames 2\n"
                           "tap Habitat/Spot6\n"
                           "wait-until active Canvas/Panel/InterestingFact 5\n"
                           "tap Canvas/Panel/ContinueButton\n"
                           "wait-until scene ObjectFound 10\n"
                           "tap Canvas/Panel/BackButton\n"
                           "wait-until scene Object\n"
                           "frames 3\n"
                           "expect-text Canvas/Panel/DistanceBlock/Visited \"Aplankyta\"\n"
                           "quit\n";
  ASSERT_EQ(RunApp(tour, "none"), 0) << failure;
  platform::PreferenceStore prefs(data + "/" + app::App::kPreferencesFile);
  EXPECT_EQ(prefs.GetInt("route_progress_2"), 1);
  EXPECT_EQ(prefs.GetInt("object_status_202"), 1);
  EXPECT_EQ(prefs.GetInt("bird_status_3"), 1);
  EXPECT_EQ(prefs.GetInt("object_status_201"), 0) << "the refused number recorded nothing";
}

}  // namespace
}  // namespace glendrow::test
