// The start screen's own logic on a real engine: texts, the size line, the language art, the
// pop-up controls, the app-services check and the permission requests. The download flow against
// the content server is in StartSceneTest.cpp.

#include "screens/start/StartScreenControls.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/Text.h"
#include "platform/services/camera/ScriptedCamera.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/location/ScriptedLocation.h"
#include "platform/services/system/AppServices.h"
#include "support/TempDir.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;
using platform::LogLevel;

// The language is matched exactly: "Deutsch" and "english" both get the Lithuanian sentence. Ticks
// 0 to 2 add one to three dots and tick 3 adds none. The tick is not wrapped: 4, 7 and -1 all give
// three dots, where counting modulo 4 would give one dot for 4 and none for 7.
TEST(StartScreenTextTest, DownloadingTextByLanguageAndTick) {
  const std::string en = "Downloading information about birds and locations";
  const std::string lt = "Siunčiama informacija apie paukščius ir vietoves";
  struct Case {
    std::string language;
    int tick;
    std::string text;
  } cases[] = {
      {"English", 0, en + "."},      {"English", 1, en + ".."},
      {"English", 2, en + "..."},    {"English", 3, en},
      {"Lithuanian", 0, lt + "."},   {"Lithuanian", 1, lt + ".."},
      {"Lithuanian", 2, lt + "..."}, {"Lithuanian", 3, lt},
      {"Deutsch", 1, lt + ".."},     {"english", 3, lt},
      {"English", 4, en + "..."},    {"English", -1, en + "..."},
      {"Lithuanian", 7, lt + "..."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartScreenControls::DownloadingText(c.language, c.tick), c.text)
        << c.language << " " << c.tick;
}

// The size passes through ConvertBytesToMegabytes, which divides by 1048576, and is then written
// with at most two decimals. Ties separate the rounding rules: 131072 bytes are exactly 0.125 MB
// and must read 0.12, where rounding halves up would read 0.13. Zeros are dropped only after the
// decimal point, so 5 MB loses its ".00" but 1500 MB keeps both of its zeros.
TEST(StartScreenTextTest, DownloadSizeRoundsHalfToEvenWithoutTrailingZeros) {
  struct Case {
    std::int64_t bytes;
    std::string text;
  } cases[] = {
      {12345678, "(11.77 MB)"},  {5 * 1048576, "(5 MB)"}, {524288, "(0.5 MB)"}, {0, "(0 MB)"},
      {131072, "(0.12 MB)"},   // exactly 0.125: the even neighbour
      {393216, "(0.38 MB)"},   // exactly 0.375: the even neighbour
      {1179648, "(1.12 MB)"},  // exactly 1.125
      {10486, "(0.01 MB)"},    // just over 0.01
      {52428, "(0.05 MB)"},    // a zero before the last digit stays
      {1572864000, "(1500 MB)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(StartScreenControls::DownloadSizeText(StartScreenControls::ConvertBytesToMegabytes(c.bytes)),
              c.text)
        << c.bytes;
}

TEST(StartScreenTextTest, ProgressShowsDeliveredAndTotalMegabytesToOneDecimal) {
  struct Case {
    std::int64_t delivered, total;
    const char* text;
  };
  const Case cases[] = {
      {12897485, 45927383, "12.3 / 43.8 MB"},
      {0, 0, "0.0 / 0.0 MB"},
      {0, 12345678, "0.0 / 11.8 MB"},
      {5 * 1048576, 5 * 1048576, "5.0 / 5.0 MB"},
  };
  for (const Case& c : cases) EXPECT_EQ(StartScreenControls::ProgressText(c.delivered, c.total), c.text);
}

// The comparison is exact on purpose, because a tolerance would let a double-precision calculation
// pass. Near 123456789 neighbouring floats are 8 apart, so the byte count moves to the nearest
// multiple of 8 before the division.
TEST(StartScreenTextTest, MegabytesAreComputedInSinglePrecision) {
  // 123456789 becomes the float 123456792; its megabytes round to the float 117.73757171630859375
  // (in double precision they would be 117.737566947937...).
  EXPECT_EQ(StartScreenControls::ConvertBytesToMegabytes(123456789), 117.73757171630859375);
  // 5242880 is below 2^24 and the divisor is a power of two, so nothing is rounded and the result
  // is exactly 5.
  EXPECT_EQ(StartScreenControls::ConvertBytesToMegabytes(5 * 1048576), 5.0);
}

// A controller over six plain art objects and two plain pop-ups, on a real engine.
struct ArtFixture {
  // The localisation instance is set before any object is made. All eight objects hang under one
  // root, and the art fields are filled through the addresses from artRefs.
  ArtFixture() {
    platform::Localisation::SetInstance(&localisation);
    GameObject& root = GameObject::CreateUI("Screen");
    for (GameObject** art : artRefs()) *art = &GameObject::CreateUI("art", &root);
    controls.downloadingPopUp = &GameObject::CreateUI("DownloadingPopUp", &root);
    controls.downloadConfirmationPopup = &GameObject::CreateUI("DownloadConfirmationPopup", &root);
  }
  // The engine is shut down by hand because members are destroyed in reverse order: localisation
  // would be gone before the engine. The shared pointer is cleared last, while the object it
  // points to still exists.
  ~ArtFixture() {
    engine.engine.Shutdown();
    platform::Localisation::SetInstance(nullptr);
  }
  // This order, three English objects and then the three Lithuanian ones, is the index order of
  // every array in Set, shown and the test's cases. It returns the addresses of the fields, not
  // their values, so the constructor can assign through them.
  std::array<GameObject**, 6> artRefs() {
    return {&controls.en_background, &controls.en_background_popup, &controls.en_title,
            &controls.lt_background, &controls.lt_background_popup, &controls.lt_title};
  }
  void Set(const std::array<bool, 6>& shown) {
    auto refs = artRefs();
    for (std::size_t i = 0; i < refs.size(); ++i) (*refs[i])->SetActive(shown[i]);
  }
  // Reads each object's own active flag, the one Set writes, so the state of the parent does not
  // enter the result.
  std::array<bool, 6> shown() {
    std::array<bool, 6> result{};
    auto refs = artRefs();
    for (std::size_t i = 0; i < refs.size(); ++i) result[i] = (*refs[i])->activeSelf();
    return result;
  }

  test::EngineFixture engine;
  platform::Localisation localisation{nullptr};
  StartScreenControls controls;  // not attached: only its fields and operations are used
};

// A known language writes all six flags, showing its own three and hiding the other three. An
// unknown one changes nothing, unlike DownloadingText, which falls back to Lithuanian. Names are
// matched by case here too: "ENGLISH" leaves all six objects shown.
TEST(StartScreenArtTest, LanguageArtFollowsTheCurrentLanguage) {
  using Shown =
      std::array<bool, 6>;  // en background, en pop-up, en title, lt background, lt pop-up, lt title
  // Each language's three flags hold both values, so a call that wrote only some of them, or
  // flipped them, would not reach the expected state.
  const Shown mixed{true, false, true, false, true, false};
  struct Case {
    std::string language;
    Shown before;
    Shown after;
  } cases[] = {
      {"English", mixed, {true, true, true, false, false, false}},
      {"Lithuanian", mixed, {false, false, false, true, true, true}},
      {"Deutsch", mixed, mixed},
      {"", {false, false, false, false, false, false}, {false, false, false, false, false, false}},
      {"ENGLISH", {true, true, true, true, true, true}, {true, true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    // A new fixture for each case keeps the language and flags of one case out of the next.
    ArtFixture f;
    f.Set(c.before);
    f.localisation.SetLanguage(c.language);
    f.controls.ToggleLanguageButtonsAndTitle();
    EXPECT_EQ(f.shown(), c.after) << c.language;
  }
}

// Closing the confirmation pop-up also sets userConfirmation. The flag is put to false first, so
// the true read afterwards must come from the call. The other pop-up has to stay shown, which
// proves that the two are handled apart.
TEST(StartScreenPopupTest, CloseOperationsHideTheirPopups) {
  ArtFixture f;
  f.controls.userConfirmation = false;
  f.controls.CloseConfirmationPopup();
  EXPECT_TRUE(f.controls.userConfirmation);
  EXPECT_FALSE(f.controls.downloadConfirmationPopup->activeSelf());
  EXPECT_TRUE(f.controls.downloadingPopUp->activeSelf());
}

// The check's handler runs on its own thread; Join waits for it before the log is read.
TEST(StartScreenAppServicesTest, CheckLogsEveryStatusButAvailable) {
  test::TempDir dir;
  const auto present = dir.path() / "font.ttf";
  // The unnamed stream is destroyed at the end of this statement, which closes the file, so its
  // content is on disk before the check looks for it.
  std::ofstream(present) << "font";
  // The third case passes the folder itself: a path that exists but is not a file is reported as
  // missing, with the same message as a path that does not exist.
  struct Case {
    std::filesystem::path required;
    bool started;
    std::optional<std::string> error;
  } cases[] = {
      {present, true, std::nullopt},
      {dir.path() / "missing.ttf", false,
       "Could not resolve all app services dependencies: UnavailableMissing"},
      {dir.path(), false, "Could not resolve all app services dependencies: UnavailableMissing"},
  };
  for (const auto& c : cases) {
    // Each case has its own engine and log capture, so an error from one case cannot be counted in
    // the next.
    test::EngineFixture engine;
    platform::LogCapture log;
    platform::AppServices services({c.required});
    // The instance has to be in place before the component is added, because adding it already
    // starts the check.
    platform::AppServices::SetInstance(&services);
    GameObject::Create("StartScreen").AddComponent<StartScreenControls>();  // the check runs on creation
    services.Join();
    EXPECT_EQ(services.started(), c.started) << c.required;
    const auto errors = log.Messages(LogLevel::Error);
    // The whole list of errors is compared, so the available case must log none and the others
    // exactly one.
    EXPECT_EQ(errors, c.error ? std::vector<std::string>{*c.error} : std::vector<std::string>{})
        << c.required;
    // The engine goes down while the services instance is still set; the pointer is cleared before
    // the local object it refers to is destroyed.
    engine.engine.Shutdown();
    platform::AppServices::SetInstance(nullptr);
  }
}

// No frame is stepped here, so both the start and the stop must have happened by the time
// StartCoroutine returns.
TEST(StartScreenPermissionsTest, LocationIsStartedAndStoppedAtOnceToAskForThePermission) {
  test::EngineFixture engine;
  platform::ScriptedLocation location;
  // With the location refused, the service must end as Stopped, not merely have been asked to
  // start.
  location.SetEnabledByUser(false);
  platform::Location::SetInstance(&location);
  auto& controls = GameObject::Create("StartScreen").AddComponent<StartScreenControls>();
  controls.StartCoroutine(controls.UserPermissions());
  // Comparing the whole list also proves that the service was started just once.
  EXPECT_EQ(location.starts(), (std::vector<platform::ScriptedLocation::StartCall>{{10, 10}}));
  EXPECT_EQ(location.stops(), 1);
  EXPECT_EQ(location.status(), platform::LocationServiceStatus::Stopped);
  engine.engine.Shutdown();
  platform::Location::SetInstance(nullptr);
}

// The camera list is read once, and only after the visitor has allowed the location.
TEST(StartScreenPermissionsTest, CameraListIsReadOnceAfterTheLocationIsAllowed) {
  test::EngineFixture engine;
  platform::ScriptedLocation location;
  location.SetEnabledByUser(false);
  platform::Location::SetInstance(&location);
  platform::ScriptedCamera camera;
  platform::CameraService::SetInstance(&camera);
  auto& controls = GameObject::Create("StartScreen").AddComponent<StartScreenControls>();
  controls.SetEnabled(false);  // only the permission task runs, not the screen's own start
  controls.StartCoroutine(controls.UserPermissions());
  // Three frames pass with the location still refused, so a zero count afterwards shows that the
  // task is waiting and not just that it has had no time to run.
  engine.Steps(3);
  EXPECT_EQ(camera.deviceReads(), 0);
  location.SetEnabledByUser(true);
  // Again three frames and not one: a task that read the list on every frame after the permission
  // would count more than one read.
  engine.Steps(3);
  EXPECT_EQ(camera.deviceReads(), 1);
  // The engine is stopped first, so the permission task is no longer running when the scripted
  // services are taken away.
  engine.engine.Shutdown();
  platform::CameraService::SetInstance(nullptr);
  platform::Location::SetInstance(nullptr);
}

}  // namespace
}  // namespace glendrow::screens
