// The QR check-in in whole headless runs of the app: a scene of this test's own selects an object
// and opens "QRScan"; the script's camera steps put codes in front of the camera, and taps go
// through the real event system. The mini game and object screens are stand-ins that only show
// which scene came up.

#include <gtest/gtest.h>

#include <fstream>

#include "app/App.h"
#include "content/FeedDecoder.h"
#include "content/RoutesData.h"
#include "platform/engine/GameObject.h"
#include "screens/common/SceneNames.h"
#include "screens/common/ScreenCanvas.h"
#include "state/RouteAndObjectManager.h"
#include "support/TempDir.h"

namespace glendrow::app {
namespace {

using namespace platform;

// Ends in a slash because `CodeOf` appends its path directly. `Run` also gives it to the app as
// the content address, so codes and app agree on the base.
constexpr const char* kBase = "https://glendrow.example/";
// One route with two objects in different habitats. Object 12 has environment 3, which the tests
// expect to open MiniGame_Swamp, while 11 serves as the wrong object.
constexpr const char* kFeed = R"({"data":[{"id":4,"name_lt":"Pelkė","name_en":"Bog","routeobjs":[
  {"id":11,"name_lt":"Ąžuolas","name_en":"Oak","enviroment_id":1},
  {"id":12,"name_lt":"Raistas","name_en":"Marsh","enviroment_id":3}]}]})";

// The object's id is the last part of the path, so `CodeOf(12)` ends in "QR/12".
std::string CodeOf(int id) {
  return std::string(kBase) + "admin/lankytini-objektais/QR/" + std::to_string(id);
}

// Selects the marsh and opens the check-in once the selection manager has started.
class OpenCheckIn : public Component {
 public:
  // The selections are positions in the feed, not ids: route 0 is the one with id 4, and object 1
  // within it is the marsh, id 12. They are set before the scene opens so that the check-in has an
  // object to compare codes with.
  void Start() override {
    state::RouteAndObjectManager::Instance()->selectedRoute = 0;
    state::RouteAndObjectManager::Instance()->selectedObject = 1;
    screens::scene::Open(screens::scene::kQrScan);
  }
};

// Holds the folder and the route store for one test. Tests that loop over cases call `Run`
// repeatedly, so their runs share both, while each gets a new `App`.
class QRScanE2ETest : public ::testing::Test {
 protected:
  QRScanE2ETest() {
    auto routes = content::FeedDecoder::DecodeRoutes(kFeed);
    for (const auto& route : routes->data) store.updateRouteData(route);
  }
  // Writes the script, registers the scenes and plays one whole run, returning the exit code with
  // the failure text. An empty `camera` leaves the default source, and "none" runs without a
  // camera.
  std::pair<int, std::string> Run(const std::string& script, const std::string& camera = "") {
    Settings settings;
    settings.headless = true;
    settings.cameraSource = camera;
    settings.scene = "Visit";
    settings.contentBaseAddress = kBase;
    settings.dataFolder = dir.str() + "/data";
    settings.assetFolder = dir.str();
    settings.scriptFile = dir.str() + "/visit.script";
    std::ofstream(settings.scriptFile) << script;
    App app(settings);
    // The lambda keeps `this`, which is sound because `app` is local to `Run` and so is gone
    // before the fixture's store.
    app.AddScene("Visit", [this](Scene&) {
      GameObject& services = GameObject::Create("Services");
      // The opener leaves this scene at once, and without this the selection manager would be
      // destroyed along with it.
      DontDestroyOnLoad(&services);
      services.AddComponent<state::RouteAndObjectManager>().routesData = &store;
      // Created after the services, because its `Start` dereferences the manager's instance.
      GameObject::Create("Opener").AddComponent<OpenCheckIn>();
    });
    for (const char* name : {"MiniGame_Swamp", "Object"})
      app.AddScene(name, [](Scene&) { screens::ScreenCanvas::Create(); });
    const int code = app.Run();
    return {code, app.failure()};
  }
  test::TempDir dir;
  content::RoutesData store;
};

// Both codes are read without a tap on the scan button. After the right one the screen must still
// be up 1 second later, so the habitat opens with a delay rather than at once.
TEST_F(QRScanE2ETest, WrongCodeThenTheRightOneOpensTheObjectsHabitat) {
  const std::string shots = dir.str();
  auto [code, failure] =
      Run("wait-until scene QRScan 5\n"
          "expect-text Canvas/Panel/Title \"Nuskenuokite objekto QR kodą\"\n"
          "camera-qr \"" +
          CodeOf(11) +
          "\"\n"
          "wait-until text Canvas/Panel/Title \"Netinkamas QR kodas. Bandykite dar kartą\" 5\n"
          "screenshot " +
          shots +
          "/wrong.png\n"
          "camera-qr \"" +
          CodeOf(12) +
          "\"\n"
          "wait 1\n"
          "expect-scene QRScan\n"
          "wait-until scene MiniGame_Swamp 5\n");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(failure, "");
}

TEST_F(QRScanE2ETest, TheScreensControlsWork) {
  struct Case {
    const char* name;
    std::string steps;
  };
  // The manual scan's refusal has its own wording, without "QR", which tells it apart from the
  // automatic one. Both ways back must lead to the object's screen.
  const std::vector<Case> cases = {
      {"manual scan", "camera-qr \"" + CodeOf(11) +
                          "\"\ntap Canvas/Panel/ScanButton\n"
                          "wait-until text Canvas/Panel/Title \"Netinkamas kodas. Bandykite dar kartą\" 5\n"
                          "camera-qr \"" +
                          CodeOf(12) + "\"\nwait-until scene MiniGame_Swamp 1\n"},
      {"back button", "tap Canvas/Panel/BackButton\nwait-until scene Object 1\n"},
      {"back key", "back\nwait-until scene Object 1\n"},
  };
  for (const Case& c : cases) {
    // Names the case in any failure message, as all cases share the same checks.
    SCOPED_TRACE(c.name);
    auto [code, failure] = Run("wait-until scene QRScan 5\nframes 2\n" + c.steps);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(failure, "");
  }
}

// Without a camera the screen says so and takes the number printed on the object's poster: the
// right one checks in as the right code does, a wrong one gets the wrong-code message.
TEST_F(QRScanE2ETest, WithoutACameraThePostersNumberChecksIn) {
  const std::string entry = "Canvas/Panel/NumberEntry";
  // Builds one tap per digit, so "12" becomes a tap on Digit1 and then one on Digit2.
  auto type = [&entry](const std::string& digits) {
    std::string steps;
    for (char d : digits) steps += "tap " + entry + "/Digit" + std::string(1, d) + "\n";
    return steps;
  };
  struct Case {
    const char* name;
    std::string steps;
  };
  // A refused number empties the field and keeps the scene. "012" is refused although its value is
  // 12, so the digits must match as typed. Erasing drops the last digit, turning "123" into "12".
  // An empty entry gets the wrong-code message too.
  const std::vector<Case> cases = {
      {"right number", type("12") + "expect-text " + entry + "/Number \"12\"\ntap " + entry +
                           "/CheckInButton\nwait-until scene MiniGame_Swamp 5\n"},
      {"another object's number",
       type("11") + "tap " + entry +
           "/CheckInButton\nexpect-text Canvas/Panel/Title \"Netinkamas QR kodas. Bandykite dar kartą\"\n"
           "expect-text " +
           entry + "/Number \"\"\nwait 3\nexpect-scene QRScan\n"},
      {"leading zero",
       type("012") + "tap " + entry +
           "/CheckInButton\nexpect-text Canvas/Panel/Title \"Netinkamas QR kodas. Bandykite dar kartą\"\n"},
      {"erased back to the right one", type("123") + "tap " + entry + "/EraseButton\nexpect-text " + entry +
                                           "/Number \"12\"\ntap " + entry +
                                           "/CheckInButton\nwait-until scene MiniGame_Swamp 5\n"},
      {"nothing typed",
       "tap " + entry +
           "/CheckInButton\nexpect-text Canvas/Panel/Title \"Netinkamas QR kodas. Bandykite dar kartą\"\n"},
      {"in English",
       "language English\n" + type("7") + "expect-text " + entry +
           "/Notice \"No camera available. Type the number printed on the poster (Object ID).\"\ntap " +
           entry + "/CheckInButton\nexpect-text Canvas/Panel/Title \"Wrong QR code. Try again\"\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case first proves that the number entry replaces the preview and that the notice is in
    // Lithuanian. The English case switches language only after that, so its notice has to change
    // on the open screen.
    auto [code, failure] =
        Run("wait-until scene QRScan 5\nexpect-active " + entry +
                " true\nexpect-active Canvas/Preview false\nexpect-text " + entry +
                "/Notice \"Kamera nepasiekiama. Įveskite plakate nurodytą objekto numerį (Object "
                "ID).\"\n" +
                c.steps,
            "none");
    EXPECT_EQ(code, 0);
    EXPECT_EQ(failure, "");
  }
}

// The counterpart of the test above: with the default camera source the preview shows and the
// number entry does not.
TEST_F(QRScanE2ETest, WithACameraTheNumberEntryStaysHidden) {
  auto [code, failure] =
      Run("wait-until scene QRScan 5\nframes 2\nexpect-active Canvas/Panel/NumberEntry false\n"
          "expect-active Canvas/Preview true\n");
  EXPECT_EQ(code, 0);
  EXPECT_EQ(failure, "");
}

}  // namespace
}  // namespace glendrow::app
