// Every screen, pop-up and overlay as a visitor meets them (the lists with their facts and
// distances, the objects sorted nearest first, the arrival banner over the list), at four screen
// shapes (a 9:16 and a 9:20 phone, a 3:4 tablet, a 16:9 landscape screen), in both languages, with
// the sample content and with the longest texts a route may bring (60-letter names, a 3 000-letter
// description).
// The app walks scripts/tour-shapes.txt headless, then scripts/tour-shapes-nocamera.txt without a
// camera (the directions message, the check-in by number); their expect-layout steps fail on a text
// drawn beyond its box, two controls that take taps overlapping, or a control under 44 x 44
// points, naming the screen, its shape, the language and the object.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "app/App.h"
#include "app/Settings.h"
#include "platform/services/images/ImageCodec.h"
#include "support/ContentServerProcess.h"
#include "support/SampleContent.h"
#include "support/TempDir.h"

namespace glendrow::test {
namespace {

namespace fs = std::filesystem;

struct Shape {
  int width, height;
};

enum class Texts { Sample, Long };

struct LayoutCase {
  Shape shape;
  const char* language;
  Texts texts;
};

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Replace(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

// `phrase` repeated until the text has exactly `letters` code points (UTF-8).
std::string Letters(const std::string& phrase, std::size_t letters) {
  std::string text;
  for (std::size_t count = 0, i = 0; count < letters; i = (i + 1) % phrase.size()) {
    if ((static_cast<unsigned char>(phrase[i]) & 0xC0) != 0x80) ++count;
    text += phrase[i];
    while ((static_cast<unsigned char>(phrase[(i + 1) % phrase.size()]) & 0xC0) == 0x80)
      text += phrase[i = (i + 1) % phrase.size()];
  }
  return text;
}

// The route, object and bird of the walk get the longest texts: 60-letter names, a 3 000-letter
// description (the bird's is also the mini game's fact); the route's second object a long name.
void LengthenTexts(const fs::path& content) {
  const fs::path feeds = content / "api/v1";
  auto edit = [&](const char* feed, auto change) {
    nlohmann::json root = nlohmann::json::parse(ReadText(feeds / feed));
    change(root["data"]);
    std::ofstream(feeds / feed) << root.dump();
  };
  const std::string nameLt = Letters("Ąžuolų šlaitų pažintinis takas ", 60);
  const std::string nameEn = Letters("Oak slopes discovery trail ", 60);
  const std::string textLt = Letters("Čia peri gandrai, o pelkėse ošia nendrės ir švilpia vėjas. ", 3000);
  const std::string textEn = Letters("Storks nest here, and reeds rustle in the marsh wind. ", 3000);
  int bird = 0;
  edit("routes.json", [&](nlohmann::json& routes) {
    nlohmann::json& route = routes[1];
    route["name_lt"] = nameLt, route["name_en"] = nameEn;
    nlohmann::json& object = route["routeobjs"][0];
    object["name_lt"] = nameLt, object["name_en"] = nameEn;
    // The second object's name too: the arrival banner names it.
    route["routeobjs"][1]["name_lt"] = nameLt, route["routeobjs"][1]["name_en"] = nameEn;
    object["description_lt"] = textLt, object["description_en"] = textEn;
    bird = object["paukstis_id"];
  });
  edit("birds.json", [&](nlohmann::json& birds) {
    for (nlohmann::json& entry : birds)
      if (entry["id"] == bird) {
        entry["name_lt"] = nameLt, entry["name_en"] = nameEn;
        entry["description_lt"] = textLt, entry["description_en"] = textEn;
      }
  });
}

std::string ShapeName(Shape shape) {
  return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

void PrintTo(const LayoutCase& c, std::ostream* out) {
  *out << ShapeName(c.shape) << " " << c.language
       << (c.texts == Texts::Long ? " long texts" : " sample texts");
}

class EveryScreenLayoutTest : public ::testing::TestWithParam<LayoutCase> {
 protected:
  // The run of `script` (its @-names filled in) in the case's shape and language.
  int Run(std::string script, std::string& failure, const std::string& camera = "") {
    const LayoutCase& c = GetParam();
    Replace(script, "@CONTENT_BASE@", server->baseUrl());
    Replace(script, "@SAMPLE_CONTENT@", content.string());
    Replace(script, "@SHOTS@", shots.string() + "/");
    const fs::path file = dir.path() / "walk.script";
    std::ofstream(file) << script;
    app::Settings settings;
    settings.contentBaseAddress = server->baseUrl();
    settings.dataFolder = (dir.path() / "data").string();
    settings.assetFolder = GLENDROW_BINARY_DIR "/assets";
    settings.headless = true;
    settings.language = c.language;
    settings.screenWidth = c.shape.width;
    settings.screenHeight = c.shape.height;
    settings.randomSeed = 5;
    settings.cameraSource = camera;
    settings.scriptFile = file.string();
    app::App app(settings);
    const int code = app.Run();
    failure = app.failure();
    return code;
  }

  // Kept for a look when asked for, whatever the outcome (the demo's shape screenshots come from
  // its own tour leg).
  void TearDown() override {
    const char* keep = std::getenv("GLENDROW_LAYOUT_SHOTS");
    if (!keep || !fs::exists(shots)) return;
    const fs::path into = fs::path(keep) / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::create_directories(into.parent_path());
    fs::remove_all(into);
    fs::copy(shots, into, fs::copy_options::recursive);
  }

  TempDir dir;
  fs::path content = dir.path() / "content";
  fs::path shots = dir.path() / "shots";
  std::unique_ptr<ContentServerProcess> server;
};

TEST_P(EveryScreenLayoutTest, NoTextBeyondItsBoxNoOverlappingOrTinyControls) {
  const LayoutCase& c = GetParam();
  ASSERT_TRUE(GenerateSampleContent(content.string()));
  if (c.texts == Texts::Long) LengthenTexts(content);
  server = std::make_unique<ContentServerProcess>(std::vector<std::string>{"--root", content.string()});
  std::string failure;

  // The first start asks before it downloads: that pop-up is checked too, and confirmed.
  ASSERT_EQ(Run("wait-until active Canvas/DownloadConfirmationPopup 600\nframes 2\nexpect-layout\n"
                "screenshot " +
                    (shots / "00-confirm-download.png").string() +
                    "\ntap Canvas/DownloadConfirmationPopup/Card/Buttons/OkButton\n"
                    "wait-until inactive Canvas/DownloadingPopUp 60000\nquit\n",
                failure),
            0)
      << failure;

  ASSERT_EQ(Run(ReadText(GLENDROW_SOURCE_DIR "/scripts/tour-shapes.txt"), failure), 0) << failure;
  ASSERT_EQ(Run(ReadText(GLENDROW_SOURCE_DIR "/scripts/tour-shapes-nocamera.txt"), failure, "none"), 0)
      << failure;

  // Real captures at the shape itself: the screenshots are what the checks saw.
  int captured = 0;
  for (const auto& entry : fs::directory_iterator(shots)) {
    const std::string bytes = ReadText(entry.path());
    const auto pixels = platform::ImageCodec::DecodePixels(
        {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, 4096, 4096);
    ASSERT_TRUE(pixels) << entry.path();
    EXPECT_EQ(pixels->width, c.shape.width) << entry.path();
    EXPECT_EQ(pixels->height, c.shape.height) << entry.path();
    ++captured;
  }
  EXPECT_EQ(captured, 23);
}

std::vector<LayoutCase> Cases() {
  std::vector<LayoutCase> cases;
  for (Shape shape : {Shape{1080, 1920}, Shape{1080, 2400}, Shape{1536, 2048}, Shape{1920, 1080}})
    for (const char* language : {"Lithuanian", "English"})
      for (Texts texts : {Texts::Sample, Texts::Long}) cases.push_back({shape, language, texts});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryScreenLayoutTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                           return "Screen" + ShapeName(info.param.shape) + "_" + info.param.language + "_" +
                                  (info.param.texts == Texts::Long ? "LongTexts" : "SampleTexts");
                         });

}  // namespace
}  // namespace glendrow::test
