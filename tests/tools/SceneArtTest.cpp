// The scene pictures the build paints into <build>/assets: every file there at its size and not a
// flat fill, the two start backgrounds told apart, each habitat's hiding spots usable by a game
// that pans the picture, and the same files from every run.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "HabitatPainter.h"
#include "SceneArtWriter.h"
#include "platform/services/images/ImageCodec.h"
#include "support/TempDir.h"

namespace glendrow::art {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = GLENDROW_BINARY_DIR "/assets";

std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

platform::PixelBuffer Decode(const fs::path& path) {
  auto pixels = platform::ImageCodec::DecodePixels(ReadBytes(path), 8192, 8192);
  EXPECT_TRUE(pixels) << path;
  return pixels ? *pixels : platform::PixelBuffer{};
}

const std::uint8_t* At(const platform::PixelBuffer& p, int x, int y) {
  return &p.rgba[(static_cast<std::size_t>(y) * p.width + x) * 4];
}

// Distinct colours on a 32 x 32 grid of samples.
std::size_t SampledColours(const platform::PixelBuffer& p) {
  std::set<std::uint32_t> colours;
  for (int j = 0; j < 32; ++j) {
    for (int i = 0; i < 32; ++i) {
      const std::uint8_t* c = At(p, i * p.width / 32, j * p.height / 32);
      colours.insert(c[0] << 24 | c[1] << 16 | c[2] << 8 | c[3]);
    }
  }
  return colours.size();
}

TEST(SceneArtTest, BuildWroteEveryPictureAtItsSizeAndPainted) {
  struct Expected {
    std::string prefix;
    int width, height;
  };
  const std::vector<Expected> sizes = {{"start/lt_background.png", 1080, 1920},
                                       {"start/en_background.png", 1080, 1920},
                                       {"start/lt_background_popup.png", 960, 900},
                                       {"start/en_background_popup.png", 960, 900},
                                       {"habitats/", 2400, 3200}};
  int pictures = 0;
  for (const std::string& file : SceneArtFiles()) {
    ASSERT_TRUE(fs::is_regular_file(kAssets / file)) << file;
    if (!file.ends_with(".png")) continue;
    auto expected = std::find_if(sizes.begin(), sizes.end(),
                                 [&](const Expected& e) { return file.starts_with(e.prefix); });
    ASSERT_NE(expected, sizes.end()) << file;
    platform::PixelBuffer pixels = Decode(kAssets / file);
    EXPECT_EQ(pixels.width, expected->width) << file;
    EXPECT_EQ(pixels.height, expected->height) << file;
    // The foreground layer is mostly see-through; it is looked at with its habitat.
    if (!file.ends_with("_foreground.png")) {
      EXPECT_GT(SampledColours(pixels), 40u) << file;
    }
    ++pictures;
  }
  EXPECT_EQ(pictures, 10);  // four start pictures, four habitats, the forest's and the swamp's foregrounds
}

TEST(SceneArtTest, TheTwoLanguagesHaveTheirOwnPictures) {
  for (const char* stem : {"_background.png", "_background_popup.png"}) {
    platform::PixelBuffer lt = Decode(kAssets / "start" / (std::string("lt") + stem));
    platform::PixelBuffer en = Decode(kAssets / "start" / (std::string("en") + stem));
    ASSERT_EQ(lt.rgba.size(), en.rgba.size());
    double difference = 0;
    for (std::size_t i = 0; i < lt.rgba.size(); ++i) difference += std::abs(lt.rgba[i] - en.rgba[i]);
    EXPECT_GT(difference / lt.rgba.size(), 12.0) << stem;  // mean difference per channel
  }
}

TEST(SceneArtTest, EachHabitatHasFiveSpreadHidingSpotsInsideItsPicture) {
  bool parallax = false;
  for (const HabitatKind& kind : HabitatKinds()) {
    const std::string name(kind.name);
    auto spots = nlohmann::json::parse(ReadBytes(kAssets / "habitats" / (name + "_spots.json")));
    platform::PixelBuffer picture = Decode(kAssets / "habitats" / spots["picture"].get<std::string>());
    EXPECT_EQ(spots["width"], picture.width) << name;
    EXPECT_EQ(spots["height"], picture.height) << name;
    ASSERT_GE(spots["spots"].size(), 5u) << name;
    double left = picture.width, right = 0;
    for (const auto& spot : spots["spots"]) {
      const int x = spot["x"], y = spot["y"];
      EXPECT_FALSE(spot["kind"].get<std::string>().empty()) << name;
      // A bird of about 200 pixels centred near the spot must fit inside the picture.
      EXPECT_TRUE(x >= 100 && x <= picture.width - 100 && y >= 200 && y <= picture.height - 100)
          << name << " " << spot.dump();
      for (const auto& other : spots["spots"]) {
        if (&other == &spot) continue;
        EXPECT_GT(std::hypot(x - int(other["x"]), y - int(other["y"])), 150) << name;
      }
      left = std::min<double>(left, x), right = std::max<double>(right, x);
    }
    // More than one screen's width apart: the visitor has to pan to search them all.
    EXPECT_GT(right - left, 1080) << name;
    if (spots.contains("foreground")) {
      platform::PixelBuffer layer = Decode(kAssets / "habitats" / spots["foreground"].get<std::string>());
      EXPECT_EQ(layer.width, picture.width);
      EXPECT_EQ(layer.height, picture.height);
      std::size_t clear = 0, solid = 0;
      for (std::size_t i = 3; i < layer.rgba.size(); i += 4)
        clear += layer.rgba[i] == 0, solid += layer.rgba[i] == 255;
      // Mostly see-through, with leaves in front.
      EXPECT_GT(clear, layer.rgba.size() / 4 / 2) << name;
      EXPECT_GT(solid, layer.rgba.size() / 4 / 20) << name;
      parallax = true;
    }
  }
  EXPECT_TRUE(parallax);
}

TEST(SceneArtTest, EveryRunPaintsTheSameFiles) {
  test::TempDir dir;
  const SceneArtSizes small{108, 192, 96, 90, 240, 320};
  std::string error;
  ASSERT_TRUE(WriteSceneArt(dir.path() / "one", small, 1, error)) << error;
  ASSERT_TRUE(WriteSceneArt(dir.path() / "two", small, 3, error)) << error;
  for (const std::string& file : SceneArtFiles()) {
    EXPECT_FALSE(ReadBytes(dir.path() / "one" / file).empty()) << file;
    EXPECT_EQ(ReadBytes(dir.path() / "one" / file), ReadBytes(dir.path() / "two" / file)) << file;
  }
  auto spots = nlohmann::json::parse(ReadBytes(dir.path() / "one/habitats/dunes_spots.json"));
  EXPECT_EQ(spots["width"], 240);  // the spots follow the picture's size
  for (const auto& spot : spots["spots"]) EXPECT_LT(spot["x"], 240);
}

TEST(SceneArtTest, AFolderThatCannotBeMadeIsReported) {
  test::TempDir dir;
  std::ofstream(dir.path() / "file") << "not a folder";
  std::string error;
  EXPECT_FALSE(WriteSceneArt(dir.path() / "file", {108, 192, 96, 90, 240, 320}, 2, error));
  EXPECT_NE(error.find((dir.path() / "file").string()), std::string::npos) << error;
}

}  // namespace
}  // namespace glendrow::art
