// The QR check-in screen on a real engine: the real scene builder, the real scanner decoding
// codes drawn on a scripted camera's pictures, the selection managers of a start scene, a
// counting vibration service, and mini game and object scenes that count their loads.

#include <gtest/gtest.h>

#include <map>

#include "RoutesObjectsFixture.h"
#include "content/APICaller.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Time.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/camera/CameraFeed.h"
#include "platform/services/camera/ScriptedCamera.h"
#include "platform/services/system/SdlVibration.h"
#include "screens/qrscan/QRScanControls.h"
#include "screens/qrscan/QRScanScene.h"
#include "support/CountingVibration.h"

namespace glendrow::test {
namespace {

using platform::LogCapture;
using screens::QRScanControls;

constexpr const char* kBase = "https://glendrow.example/";
// The header the scene starts with; a right code leaves it standing, a wrong one replaces it.
constexpr const char* kHeader = "Nuskenuokite objekto QR kodą";

// The id is written in plain decimal without padding, so object 12 ends in "12" and a code ending
// in "012" is a different text.
std::string CodeOf(int id) {
  return std::string(kBase) + "admin/lankytini-objektais/QR/" + std::to_string(id);
}

// A camera service over the scripted one that counts the cameras open at the moment.
class CountedCamera : public platform::CameraService {
 public:
  // The wrapped service is held by reference and must outlive this one.
  explicit CountedCamera(platform::CameraService& inner) : inner_(inner) {}
  std::vector<platform::CameraDevice> devices() override { return inner_.devices(); }
  std::unique_ptr<platform::CameraSource> Open(const std::string& name, int width, int height) override {
    auto source = inner_.Open(name, width, height);
    // A camera that fails to open stays null and is not counted, so callers see the same failure
    // as without the wrapper.
    return source ? std::make_unique<Counted>(std::move(source), open) : nullptr;
  }
  int open = 0;

 private:
  // Counts up on construction and down on destruction, so the number follows the ownership of the
  // source: it drops when the holder lets go of its pointer, not when scanning stops.
  class Counted : public platform::CameraSource {
   public:
    Counted(std::unique_ptr<platform::CameraSource> inner, int& open)
        : inner_(std::move(inner)), open_(open) {
      ++open_;
    }
    ~Counted() override { --open_; }
    bool TakeFrame(platform::PixelBuffer& frame) override { return inner_->TakeFrame(frame); }
    int rotationAngle() const override { return inner_->rotationAngle(); }
    bool verticallyMirrored() const override { return inner_->verticallyMirrored(); }

   private:
    std::unique_ptr<platform::CameraSource> inner_;
    // Refers to the counter in the service, so a source must be destroyed before the CountedCamera
    // that opened it.
    int& open_;
  };
  platform::CameraService& inner_;
};

class QRScanFixture : public RoutesObjectsFixture {
 protected:
  // Installs services and scenes before a test opens the screen. The games are passed by the
  // derived fixture, which decides what mini games the build has; the "Object" scene is added in
  // both cases.
  explicit QRScanFixture(std::vector<const char*> games) {
    content::APICaller::SetBaseAddress(kBase);
    platform::CameraService::SetInstance(&counted);
    // A plain grey picture makes the camera ready without giving the scanner a code, so tests can
    // hand in results themselves undisturbed.
    camera.ShowPicture(*platform::MemoryTexture::Solid(64, 48, 0x808080ff)->Pixels());
    platform::CameraFeed::AddFrameHook(f.engine);
    auto& scenes = f.engine.scenes();
    scenes.Register("QRScan", [](platform::Scene&) { screens::QRScanScene::Build(); });
    games.push_back("Object");
    for (const char* name : games)
      scenes.Register(name, [this, name](platform::Scene&) {
        ++loads[name];
        cameraOpenAtLoad[name] = counted.open;
      });
    Fill({{4, "Miško ratas", "Forest loop", {{11, "Ąžuolas", "Oak", 0}, {12, "Pelkė", "Bog", 0}}}});
    // Habitat 3 leads to MiniGame_Swamp, the scene most tests expect.
    SetHabitat(12, 3);
  }
  // The order matters. Game time runs again in case a test stopped it, then the engine shuts down
  // while the camera members still exist, so the screen's source can count itself out. After that
  // the global pointer to the service is cleared.
  ~QRScanFixture() override {
    platform::Time::SetTimeScale(1);
    f.engine.Shutdown();
    platform::CameraService::SetInstance(nullptr);
    content::APICaller::SetBaseAddress({});
  }

  // Writes straight into the stored routes, so call it before opening the screen whose game it
  // should decide.
  void SetHabitat(int objectId, int habitat) {
    for (auto& route : *stores.routes.routes)
      for (auto& object : route->routeObjects)
        if (object->id == objectId) object->enviroment_id = habitat;
  }
  // The check-in of object 12 (route 0, object 1) comes up.
  QRScanControls& OpenScreen(int selectedObject = 1) {
    // Route 0 with object 1 is id 12; the position is passed, not the id.
    Open("QRScan", 0, selectedObject);
    auto* found = platform::FindObjectOfType<QRScanControls>();
    EXPECT_NE(found, nullptr);
    return *found;
  }
  // Frames of dt seconds for `seconds`.
  void RunFor(double seconds, double dt = 0.05) {
    // Runs whole frames, so the time rounds up: 0.12 s at 0.05 s a frame makes three frames.
    for (double t = 0; t < seconds; t += dt) f.Step(dt);
  }
  // The scanner is null once the screen has let go of it on the way back, which counts as not
  // scanning.
  bool Scanning(const QRScanControls& c) const { return c.scanner && c.scanner->scanning(); }
  static std::string Header(const QRScanControls& c) { return c.TextHeader->text; }
  static void TextHeaderReset(QRScanControls& c) { c.TextHeader->text = kHeader; }
  static bool Fading(const QRScanControls& c) {
    return c.screenAnimator->currentStateName() == QRScanControls::fadeState;
  }

  platform::ScriptedCamera camera;
  // Declared after camera because it is built on a reference to it.
  CountedCamera counted{camera};
  CountingVibration vibration;
  std::map<std::string, int> loads;
  std::map<std::string, int> cameraOpenAtLoad;
};

class QRScanScreenTest : public QRScanFixture {
 protected:
  QRScanScreenTest()
      : QRScanFixture({"MiniGame_Forest", "MiniGame_Dunes", "MiniGame_Swamp", "MiniGame_Meadow"}) {}
};

// A build whose mini game scenes are still to come.
class QRScanWithoutGamesTest : public QRScanFixture {
 protected:
  QRScanWithoutGamesTest() : QRScanFixture({}) {}
};

// Acceptance is an exact comparison of the whole text. Right or wrong, a result vibrates once and
// stops the scan; just the right one starts the fade and leaves the header alone.
TEST_F(QRScanScreenTest, AcceptsOnlyTheSelectedObjectsExactCode) {
  const std::string right = CodeOf(12);
  struct Case {
    std::string name, value;
    bool accepted;
  };
  // The NUL case gives its length of 1 explicitly, as the literal alone would make an empty
  // string. The value is then one byte longer than the right code, and a comparison that stopped
  // at the NUL would wrongly take them as equal.
  const std::vector<Case> cases = {
      {"the object's code", right, true},
      {"a leading zero", std::string(kBase) + "admin/lankytini-objektais/QR/012", false},
      {"a trailing slash", right + "/", false},
      {"a trailing newline", right + "\n", false},
      {"a leading space", " " + right, false},
      {"another letter case", "https://Glendrow.example/admin/lankytini-objektais/QR/12", false},
      {"another scheme", "http://glendrow.example/admin/lankytini-objektais/QR/12", false},
      {"another base address", "https://other.example/admin/lankytini-objektais/QR/12", false},
      {"another object's code", CodeOf(11), false},
      {"the id alone", "12", false},
      {"empty", "", false},
      {"4 KB of text", right + std::string(4096, 'x'), false},
      {"4 KB of text ending in the code", std::string(4096, 'x') + right, false},
      {"binary with a NUL", right + std::string("\0", 1), false},
      {"non-UTF-8 bytes", std::string("\xff\xfe\x80") + right, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh screen for each case, because a right code leaves the last one fading and a wrong
    // one leaves it waiting for its next scan.
    QRScanControls& screen = OpenScreen();
    RunFor(0.2);
    ASSERT_TRUE(Scanning(screen)) << "the automatic scan runs once the camera is ready";
    // The counter belongs to the fixture and runs on over the cases, so the growth is checked and
    // not the total.
    const int vibrations = vibration.count;
    // Calling the handler directly, without the decoder, lets the test pass values that would be
    // hard to draw as a code.
    screen.OnAutomaticResult("QR_CODE", c.value);
    EXPECT_EQ(vibration.count, vibrations + 1);
    EXPECT_FALSE(Scanning(screen));
    EXPECT_EQ(Fading(screen), c.accepted);
    EXPECT_EQ(Header(screen), c.accepted ? kHeader : QRScanControls::wrongCodeLithuanian);
  }
}

TEST_F(QRScanScreenTest, WrongCodeTextFollowsTheLanguageOnBothPaths) {
  struct Case {
    const char* language;
    const char* automatic;
    const char* manual;
  };
  // Latvian stands for a language without texts of its own here: it gets the Lithuanian ones.
  const std::vector<Case> cases = {
      {"English", QRScanControls::wrongCodeEnglish, QRScanControls::wrongCodeManualEnglish},
      {"Lithuanian", QRScanControls::wrongCodeLithuanian, QRScanControls::wrongCodeManual},
      {"Latvian", QRScanControls::wrongCodeLithuanian, QRScanControls::wrongCodeManual},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    localisation.SetLanguage(c.language);
    QRScanControls& screen = OpenScreen();
    RunFor(0.2);
    screen.OnAutomaticResult("QR_CODE", CodeOf(11));
    EXPECT_EQ(Header(screen), c.automatic);

    // Starts a manual scan during the pause that follows the automatic result, so the pause must
    // not block the visitor's own press.
    screen.ClickStart();
    screen.OnManualResult("QR_CODE", CodeOf(11));
    EXPECT_EQ(Header(screen), c.manual);
    EXPECT_TRUE(Scanning(screen)) << "a wrong manual code scans again at once";
  }
}

TEST_F(QRScanScreenTest, CameraCodesWrongThenRightOpenTheHabitatsGameOnceAfterTheFade) {
  camera.ShowQr(CodeOf(11));
  QRScanControls& screen = OpenScreen();
  f.Step(0.05);
  ASSERT_NE(screen.Image->texture, nullptr) << "the preview shows the camera once it is ready";
  EXPECT_TRUE(screen.Image->texture->opaque()) << "a camera picture is copied, not blended";
  // Long enough to read the code and well short of the two-second pause, so one vibration is
  // expected although the wrong code stays in view.
  RunFor(0.5);
  EXPECT_EQ(Header(screen), QRScanControls::wrongCodeLithuanian);
  EXPECT_EQ(vibration.count, 1);
  EXPECT_FALSE(Scanning(screen));

  camera.ShowQr(CodeOf(12));
  // Covers the rest of the pause, the reading of the new code and the fade.
  RunFor(4);
  EXPECT_EQ(vibration.count, 2) << "the next scan started by itself and read the right code";
  EXPECT_EQ(activeScene(), "MiniGame_Swamp");
  EXPECT_EQ(loads["MiniGame_Swamp"], 1);
  // The camera still shows the right code, so a screen that went on scanning after the load would
  // be caught here.
  RunFor(3);
  EXPECT_EQ(loads["MiniGame_Swamp"], 1) << "the right code in front of the camera loads the game once";
}

TEST_F(QRScanScreenTest, NextAutomaticScanStartsTwoSecondsOfRealTimeAfterAResult) {
  QRScanControls& screen = OpenScreen();
  // Gets the camera ready and the first scan running while game time still moves.
  RunFor(0.2);
  // Game time stands still: only real time may bring the next scan.
  platform::Time::SetTimeScale(0);
  // No frame runs between this reading and the result, so the restart time can be compared as
  // exactly two seconds later.
  const double resultAt = platform::Time::realtimeSinceStartup();
  screen.OnAutomaticResult("QR_CODE", CodeOf(11));
  EXPECT_FLOAT_EQ(screen.RestartTime, float(resultAt + 2));
  // 19 frames of 0.1 s end at 1.9 s, just short of the restart; the two frames further down reach
  // 2.1 s. A RestartTime of 0 means that no restart is pending.
  RunFor(1.9, 0.1);
  EXPECT_FALSE(Scanning(screen));
  EXPECT_NE(screen.RestartTime, 0);
  RunFor(0.2, 0.1);
  EXPECT_TRUE(Scanning(screen));
  EXPECT_EQ(screen.RestartTime, 0);
}

// Unlike the automatic path, a right manual code loads the game on the next frame. Habitats 1 to 3
// have their own scenes, while 4 and values outside the range, such as 0 and 99, end in
// MiniGame_Meadow.
TEST_F(QRScanScreenTest, ManualRightCodeOpensTheGameWithoutFadeOrRestart) {
  struct Case {
    int habitat;
    const char* scene;
  };
  const std::vector<Case> cases = {
      {1, "MiniGame_Forest"}, {2, "MiniGame_Dunes"},  {3, "MiniGame_Swamp"},
      {4, "MiniGame_Meadow"}, {0, "MiniGame_Meadow"}, {99, "MiniGame_Meadow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    SetHabitat(12, c.habitat);
    QRScanControls& screen = OpenScreen();
    // Made anew for each case, so the count of started scans begins at zero.
    LogCapture log;
    screen.ClickStart();
    EXPECT_EQ(log.Count("Scan started "), 1);
    screen.OnManualResult("QR_CODE", CodeOf(12));
    EXPECT_FALSE(Fading(screen));
    EXPECT_EQ(screen.RestartTime, 0) << "the manual path leaves the restart alone";
    f.Step(0.01);
    EXPECT_EQ(activeScene(), c.scene);
  }
}

// The right code is accepted and the fade runs, but the scene it asks for was not registered. The
// screen must stay open and the log must name the scene.
TEST_F(QRScanWithoutGamesTest, AGameSceneThisBuildLacksIsALogLineNotACrash) {
  QRScanControls& screen = OpenScreen();
  RunFor(0.2);
  LogCapture log;
  screen.OnAutomaticResult("QR_CODE", CodeOf(12));
  RunFor(1);
  EXPECT_EQ(activeScene(), "QRScan");
  EXPECT_TRUE(log.Contains("MiniGame_Swamp"));
}

TEST_F(QRScanScreenTest, WithoutACameraOrItsPicturesNoScanStarts) {
  struct Case {
    const char* name;
    bool anyCamera;
  };
  for (const Case& c :
       std::vector<Case>{{"no camera at all", false}, {"a camera that never delivers", true}}) {
    SCOPED_TRACE(c.name);
    // Opens like a working camera but has been given no picture, so it delivers no frames. Without
    // a camera service there is nothing to open at all, and just that case logs a failure.
    platform::ScriptedCamera dark;
    platform::CameraService::SetInstance(c.anyCamera ? &dark : nullptr);
    LogCapture log;
    QRScanControls& screen = OpenScreen();
    // Has to be longer than noPictureWait, or the number entry would not be up yet in the second
    // case.
    RunFor(5);
    EXPECT_FALSE(Scanning(screen));
    EXPECT_EQ(screen.RestartTime, 0);
    EXPECT_EQ(screen.Image->texture, nullptr) << "nothing is shown";
    EXPECT_EQ(log.Count("No camera could be started for the QR scan"), c.anyCamera ? 0 : 1);
    EXPECT_TRUE(screen.numberEntry->activeSelf()) << "the poster's number instead";
    EXPECT_FALSE(screen.Image->gameObject().activeSelf()) << "no blank card";
    screen.ClickStop();
    EXPECT_EQ(activeScene(), "QRScan");
    // Leaves the screen while dark still exists, so that its scanner does not go on with a camera
    // that is gone.
    Load("Start");
  }
}

TEST_F(QRScanScreenTest, ThePostersNumberChecksInAsTheRightCodeDoes) {
  platform::CameraService::SetInstance(nullptr);
  QRScanControls& screen = OpenScreen();
  f.Step(0.05);
  ASSERT_TRUE(screen.numberEntry->activeSelf()) << "shown at once without a camera";
  struct Case {
    const char* language;
    std::vector<int> digits;
    int erased;
    const char* header;  // none: checked in
  };
  // The cases share one screen, so the accepted one comes last, as it starts the fade. {0, 1, 2}
  // is refused because "012" is compared as text; read as a number it would match 12. {1, 2, 0}
  // with one digit erased leaves "12" and is accepted.
  const std::vector<Case> cases = {
      {"Lithuanian", {1, 1}, 0, QRScanControls::wrongCodeLithuanian},
      {"English", {0, 1, 2}, 0, QRScanControls::wrongCodeEnglish},
      {"Lithuanian", {}, 0, QRScanControls::wrongCodeLithuanian},
      {"Lithuanian", {1, 2, 0}, 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.digits));
    localisation.SetLanguage(c.language);
    // Puts the starting header back, so that a message left by the case before cannot satisfy this
    // one.
    TextHeaderReset(screen);
    for (int digit : c.digits) screen.TypeDigit(digit);
    for (int i = 0; i < c.erased; ++i) screen.EraseDigit();
    screen.CheckInByNumber();
    EXPECT_EQ(screen.typedNumber->text, "") << "the number is cleared after each try";
    EXPECT_EQ(Fading(screen), c.header == nullptr);
    if (c.header) {
      EXPECT_EQ(Header(screen), c.header);
    }
  }
  RunFor(2);
  EXPECT_EQ(activeScene(), "MiniGame_Swamp") << "the fade ends in the object's habitat";
  EXPECT_EQ(loads["MiniGame_Swamp"], 1);
  // Typing is not a scan: neither wrong nor right numbers vibrate.
  EXPECT_EQ(vibration.count, 0);
}

TEST_F(QRScanScreenTest, TheTypedNumberTakesDigitsOnlyAndNoMoreThanAnIdHas) {
  platform::CameraService::SetInstance(nullptr);
  QRScanControls& screen = OpenScreen();
  f.Step(0.05);
  screen.EraseDigit();
  EXPECT_EQ(screen.typedNumber->text, "") << "erasing nothing is harmless";
  // -1 and 10 are not single digits and are dropped without disturbing 7 and 3.
  for (int digit : {7, -1, 10, 3}) screen.TypeDigit(digit);
  EXPECT_EQ(screen.typedNumber->text, "73");
  // Two digits are already there, so twelve more go past the limit; the surplus is ignored and the
  // text stops at the maximum.
  for (int i = 0; i < 12; ++i) screen.TypeDigit(9);
  EXPECT_EQ(screen.typedNumber->text.size(), QRScanControls::maxTypedDigits);
}

TEST_F(QRScanScreenTest, ACameraThatShowsNothingGivesWayToTheNumberUntilItsFirstPicture) {
  platform::ScriptedCamera dark;
  platform::CameraService::SetInstance(&dark);
  QRScanControls& screen = OpenScreen();
  // Stops half a second before the wait runs out; the next second carries it half a second past.
  RunFor(QRScanControls::noPictureWait - 0.5);
  EXPECT_FALSE(screen.numberEntry->activeSelf()) << "a camera gets its time to start";
  RunFor(1);
  EXPECT_TRUE(screen.numberEntry->activeSelf());
  // The first picture also holds a wrong code, so one step shows both that the preview returns and
  // that scanning works after a late start.
  dark.ShowQr(CodeOf(11));
  RunFor(0.5);
  EXPECT_FALSE(screen.numberEntry->activeSelf()) << "a picture after all brings the preview back";
  EXPECT_TRUE(screen.Image->gameObject().activeSelf());
  EXPECT_EQ(Header(screen), QRScanControls::wrongCodeLithuanian) << "and its code is scanned";
}

TEST_F(QRScanScreenTest, BackReleasesTheCameraBeforeTheObjectScreenOpens) {
  camera.ShowQr(CodeOf(11));
  QRScanControls& screen = OpenScreen();
  RunFor(0.2);
  ASSERT_EQ(counted.open, 1);
  // The press itself must release the camera, as no frame runs before the checks below. The
  // controls live on until the scene changes, which is why they can still be clicked.
  Press(Find("Canvas/Panel/BackButton"));
  EXPECT_EQ(screen.scanner, nullptr);
  EXPECT_EQ(screen.Image, nullptr);
  EXPECT_EQ(counted.open, 0);

  LogCapture log;
  screen.ClickStart();
  screen.ClickStop();
  EXPECT_EQ(log.Messages(platform::LogLevel::Warning),
            (std::vector<std::string>{"No valid camera - Click Start", "No valid camera - Click Stop"}));
  f.Step(0.05);
  EXPECT_EQ(activeScene(), "QRScan") << "the object screen waits 0.1 s";
  // 0.05 s and 0.06 s make 0.11 s, just past the wait; the short frame after it leaves time for
  // the scene change.
  f.Step(0.06);
  f.Step(0.01);
  EXPECT_EQ(activeScene(), "Object");
  EXPECT_EQ(loads["Object"], 1);
  // Reading a missing key would give 0 as well, so this says something because the load was
  // checked just before.
  EXPECT_EQ(cameraOpenAtLoad["Object"], 0);
}

// The picture covers the screen in its own proportions: a 4:3 picture is cropped at its sides on
// a portrait screen, and a quarter turn lays it along the screen's height.
TEST_F(QRScanScreenTest, PreviewCoversTheScreenInProportionMirroredAndTurned) {
  struct Case {
    int width, height;
    bool mirrored;
    int angle;
    float shownAspect, scaleY, rotation;
    bool sidesSwapped;
  };
  // The picture is 640 by 480, so upright it shows as 4:3 and after a quarter turn as 3:4. The
  // transform turns the opposite way to the camera's angle, 90 becoming -90, and mirroring flips
  // the y scale.
  const std::vector<Case> cases = {
      {1080, 2160, false, 0, 4.f / 3, 1, 0, false},
      {1080, 2160, true, 90, 3.f / 4, -1, -90, true},
      {1080, 1920, false, 270, 3.f / 4, 1, -270, true},
      {1920, 1080, false, 0, 4.f / 3, 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " turned " +
                 std::to_string(c.angle));
    platform::Canvas::SetScreenSize(c.width, c.height);
    camera.ShowPicture(*platform::MemoryTexture::Solid(640, 480, 0x808080ff)->Pixels());
    camera.SetVerticallyMirrored(c.mirrored);
    camera.SetRotationAngle(c.angle);
    QRScanControls& screen = OpenScreen();
    f.Step(0.05);
    f.Step(0.05);
    ASSERT_NE(screen.Image->texture, nullptr);
    EXPECT_FLOAT_EQ(screen.fit->aspectRatio, c.shownAspect);
    const platform::Vector3 scale = screen.Image->transform().localScale();
    EXPECT_FLOAT_EQ(scale.x, 1);
    EXPECT_FLOAT_EQ(scale.y, c.scaleY);
    EXPECT_FLOAT_EQ(screen.Image->transform().localRotation(), c.rotation);
    // The image's rectangle matches its parent's in size, with the sides exchanged for a quarter
    // turn, as the rectangle is measured before the rotation.
    const platform::Vector2 view =
        static_cast<platform::RectTransform*>(screen.Image->transform().parent())->rect().size();
    const platform::Vector2 own = screen.Image->rectTransform()->rect().size();
    EXPECT_FLOAT_EQ(own.x, c.sidesSwapped ? view.y : view.x);
    EXPECT_FLOAT_EQ(own.y, c.sidesSwapped ? view.x : view.y);
    const platform::Rect uv = screen.Image->uvRect;
    // Compares picture pixels per screen unit along both axes. An image of 1080 by 2160 showing
    // the full 480 rows takes 480 / 2160 = 0.222 per unit, so it may show 240 of the 640 columns,
    // a uv width of 0.375; the rest is cropped.
    EXPECT_NEAR((uv.width * 640 / own.x) / (uv.height * 480 / own.y), 1, 1e-4) << "not stretched";
  }
}

TEST(SdlVibrationTest, WithoutARumbleDeviceItSaysSoOnceAndDoesNothing) {
  // Capturing starts before Open, so the note is counted whether it is written on opening or on
  // the first vibration.
  LogCapture log;
  auto vibration = platform::SdlVibration::Open();
  ASSERT_NE(vibration, nullptr);
  vibration->Vibrate();
  vibration->Vibrate();
  const int notes = log.Count("This device cannot vibrate; vibrations are left out");
  // The machine running the test may or may not have a rumble device, so the expected count
  // follows hasDevice(). Two calls must still give no more than one note.
  EXPECT_EQ(notes, vibration->hasDevice() ? 0 : 1);
  EXPECT_TRUE(log.Messages(platform::LogLevel::Warning).empty());
}

}  // namespace
}  // namespace glendrow::test
