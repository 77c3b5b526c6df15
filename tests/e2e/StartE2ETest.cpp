// Whole-app runs of the start screen: the glendrow app, headless, driven by an automation script
// against the content server on loopback serving the generated sample content.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/Settings.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Log.h"
#include "platform/services/images/ImageCodec.h"
#include "screens/common/Theme.h"
#include "screens/start/StartScreenControls.h"
#include "support/ContentServerProcess.h"
#include "support/SampleContent.h"
#include "support/TempDir.h"

namespace glendrow {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using test::GenerateSampleContent;

// The bytes of every media file the stores request, as the feeds state them.
std::int64_t StatedMediaSize(const fs::path& content) {
  auto feed = [&](const char* name) {
    return nlohmann::json::parse(ReadText(content / "api/v1" / name))["data"];
  };
  std::int64_t total = 0;
  for (const auto& bird : feed("birds.json")) total += bird["visual"].value("size", 0);
  for (const auto& season : feed("conventional-signs.json")) total += season["icon"].value("size", 0);
  for (const auto& route : feed("routes.json"))
    for (const auto& object : route["routeobjs"]) {
      for (const auto& photo : object["nuotraukos"]) total += photo.value("size", 0);
      for (const char* audio : {"lt_audio", "en_audio"})
        if (object.contains(audio)) total += object[audio].value("size", 0);
    }
  return total;
}

platform::Color PixelAt(const fs::path& png, int x, int y) {
  const std::string bytes = ReadText(png);
  auto pixels = platform::ImageCodec::DecodePixels(
      {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 4096, 4096);
  EXPECT_TRUE(pixels) << png;
  if (!pixels) return {};
  const auto* p = &pixels->rgba[(static_cast<std::size_t>(y) * pixels->width + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

bool Near(platform::Color a, platform::Color b) {
  return std::abs(a.r - b.r) < 0.02f && std::abs(a.g - b.g) < 0.02f && std::abs(a.b - b.b) < 0.02f;
}

// A headless run of the script `script` in `dir`, keeping its data there too.
app::Settings HeadlessSettings(const std::string& base, const fs::path& dir, const fs::path& assets,
                               const std::string& language, const std::string& script) {
  app::Settings settings;
  settings.contentBaseAddress = base;
  settings.dataFolder = (dir / "data").string();
  settings.assetFolder = assets.string();
  settings.headless = true;
  settings.language = language;
  settings.scriptFile = (dir / script).string();
  return settings;
}

TEST(StartE2ETest, FirstDownloadConfirmRoutesAndBackWithTheLanguageArt) {
  test::TempDir dir;
  const fs::path content = dir.path() / "content";
  ASSERT_TRUE(GenerateSampleContent(content));
  test::ContentServerProcess server({"--root", content.string()});
  const std::string size = screens::StartScreenControls::DownloadSizeText(
      screens::StartScreenControls::ConvertBytesToMegabytes(StatedMediaSize(content)));
  // Every file delivered: the whole size as the feeds state it, on both sides.
  const std::string progress =
      screens::StartScreenControls::ProgressText(StatedMediaSize(content), StatedMediaSize(content));
  const fs::path english = dir.path() / "english.png", lithuanian = dir.path() / "lithuanian.png";

  // Timeouts are in the script clock's seconds, which run far faster than the real downloads: the
  // 60000 below are about a minute of frames, the margin a loaded machine's disk syncs need.
  std::ofstream(dir.path() / "start.script") << R"(expect-scene Start
expect-active Canvas/DownloadingPopUp true
expect-active Canvas/DownloadConfirmationPopup false
wait-until active Canvas/DownloadConfirmationPopup 600
frames 1
expect-text Canvas/DownloadConfirmationPopup/Card/BytesToDownload ")"
                                             << size << R"("
expect-text Canvas/DownloadConfirmationPopup/Card/Message "Download size"
expect-active Canvas/DownloadingPopUp/Card/Progress true
tap Canvas/DownloadConfirmationPopup/Card/Buttons/OkButton
expect-active Canvas/DownloadConfirmationPopup false
wait-until text Canvas/DownloadingPopUp/Card/Message "Information downloaded." 60000
expect-text Canvas/DownloadingPopUp/Card/Progress/DownloadedSize ")"
                                             << progress << R"("
frames 2
expect-active Canvas/DownloadingPopUp false
expect-text Canvas/RoutesButton/Label "Routes"
screenshot )" << english.string() << R"(
tap Canvas/en_background/lithuanianButton
expect-active Canvas/lt_title true
expect-active Canvas/en_title false
expect-text Canvas/RoutesButton/Label "Maršrutai"
screenshot )" << lithuanian.string() << R"(
tap Canvas/RoutesButton
wait-until scene Routes 10
tap Canvas/Panel/BackButton
wait-until scene Start 10
frames 3
expect-active Canvas/DownloadingPopUp false
expect-active Canvas/DownloadConfirmationPopup false
quit
)";

  // No asset folder: the start art in its plain colours.
  platform::LogCapture log;
  app::App app(
      HeadlessSettings(server.baseUrl(), dir.path(), dir.path() / "assets", "English", "start.script"));
  ASSERT_EQ(app.Run(), 0) << app.failure();
  EXPECT_EQ(log.Count("Photos to get 98"), 1);

  // The land band of the English art is pale green, the Lithuanian one a darker green.
  EXPECT_TRUE(Near(PixelAt(english, 20, 1900), screens::theme::kMoss));
  EXPECT_TRUE(Near(PixelAt(lithuanian, 20, 1900), screens::theme::kPine));
}

// The feed phase waits 30 s of the app's clock. Against a server that takes two real seconds a
// scripted run must still see the download through, which it does at the wall clock's pace.
TEST(StartE2ETest, RealtimePaceWaitsForASlowServerAsAVisitorWould) {
  test::TempDir dir;
  const fs::path content = dir.path() / "content";
  fs::create_directories(content / "api/v1");
  for (const char* feed : {"birds", "routes", "conventional-signs", "gamemaps"})
    std::ofstream(content / "api/v1" / (std::string(feed) + ".json")) << R"({"data": []})";
  test::ContentServerProcess server({"--root", content.string(), "--delay-ms", "2000"});
  std::ofstream(dir.path() / "start.script")
      << "wait-until text Canvas/DownloadingPopUp/Card/Message \"Informacija parsiųsta.\" 20\nquit\n";

  app::Settings settings;
  settings.contentBaseAddress = server.baseUrl();
  settings.dataFolder = (dir.path() / "data").string();
  settings.assetFolder = (dir.path() / "assets").string();
  settings.headless = true;
  settings.pace = app::Settings::Pace::Realtime;
  settings.scriptFile = (dir.path() / "start.script").string();
  app::App app(settings);
  ASSERT_EQ(app.Run(), 0) << app.failure();
}

// The app as installed: the painted start art from the build's asset folder, in a real screenshot.
TEST(StartE2ETest, PaintedStartArtIsOnTheScreenInEitherLanguage) {
  test::TempDir dir;
  for (const char* feed : {"birds", "routes", "conventional-signs", "gamemaps"}) {
    fs::create_directories(dir.path() / "content/api/v1");
    std::ofstream(dir.path() / "content/api/v1" / (std::string(feed) + ".json")) << R"({"data": []})";
  }
  test::ContentServerProcess server({"--root", (dir.path() / "content").string()});
  const fs::path lithuanian = dir.path() / "lithuanian.png", english = dir.path() / "english.png";
  std::ofstream(dir.path() / "art.script") << R"(expect-scene Start
wait-until active Canvas/RoutesButton 60
wait-until text Canvas/DownloadingPopUp/Card/Message "Informacija parsiųsta." 600
frames 2
expect-active Canvas/DownloadingPopUp false
screenshot )" << lithuanian.string() << R"(
tap Canvas/lt_background/englishButton
expect-active Canvas/en_background true
screenshot )" << english.string() << R"(
quit
)";
  platform::LogCapture log;
  app::App app(HeadlessSettings(server.baseUrl(), dir.path(), GLENDROW_BINARY_DIR "/assets", "Lithuanian",
                                "art.script"));
  ASSERT_EQ(app.Run(), 0) << app.failure();
  EXPECT_FALSE(log.Contains("Scene art not found"));

  // Away from the title and the buttons the screen shows the picture itself, pixel for pixel.
  for (const auto& [shot, picture] :
       {std::pair{lithuanian, "lt_background.png"}, {english, "en_background.png"}}) {
    const fs::path painted = fs::path(GLENDROW_BINARY_DIR "/assets/start") / picture;
    for (const auto& [x, y] : {std::pair{100, 1000}, {540, 1150}, {980, 1800}, {300, 150}}) {
      EXPECT_TRUE(Near(PixelAt(shot, x, y), PixelAt(painted, x, y))) << picture << " at " << x << "," << y;
    }
    EXPECT_FALSE(Near(PixelAt(shot, 540, 150), PixelAt(shot, 540, 1800))) << "a flat screen";
  }
  EXPECT_FALSE(Near(PixelAt(lithuanian, 100, 1000), PixelAt(english, 100, 1000)));
}

}  // namespace
}  // namespace glendrow
