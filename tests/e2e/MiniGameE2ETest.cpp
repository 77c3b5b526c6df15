// The demo's mini game leg as a whole run of the app: the forest game opened directly with a
// fixed seed, panned, the bird tapped where the camera shows it, continued to the found screen
// and back, with the screenshots the demo lists.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/App.h"
#include "platform/services/Files.h"
#include "platform/services/ImageCodec.h"
#include "support/TempDir.h"

namespace glendrow::app {
namespace {

TEST(MiniGameE2ETest, TheDemoLegPlaysTheForestGameToTheFoundScreen) {
  test::TempDir dir;
  Settings settings;
  settings.headless = true;
  settings.scene = "MiniGame_Forest";
  settings.randomSeed = 5;
  settings.language = "Lithuanian";
  settings.dataFolder = dir.str() + "/data";
  settings.assetFolder = GLENDROW_BINARY_DIR "/assets";
  settings.scriptFile = GLENDROW_SOURCE_DIR "/scripts/tour-minigame.txt";
  ASSERT_EQ(0, chdir(dir.str().c_str()));  // screenshot paths are relative to the working folder
  int code = 0;
  std::string failure;
  {
    App app(settings);
    code = app.Run();
    failure = app.failure();
  }
  EXPECT_EQ(code, 0);
  EXPECT_EQ(failure, "");
  for (const char* shot :
       {"14-minigame-forest.png", "15-minigame-forest-panned.png", "16-minigame-found.png", "17-found.png"}) {
    SCOPED_TRACE(shot);
    const auto bytes = platform::Files::ReadBytes(dir.str() + "/" + shot);
    ASSERT_TRUE(bytes);
    const auto pixels = platform::ImageCodec::DecodePixels(*bytes, 4096, 4096);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 1080);
    EXPECT_EQ(pixels->height, 1920);
  }
  // Panning moved the picture: the two pictures differ.
  EXPECT_NE(platform::Files::ReadBytes(dir.str() + "/14-minigame-forest.png"),
            platform::Files::ReadBytes(dir.str() + "/15-minigame-forest-panned.png"));
}

}  // namespace
}  // namespace glendrow::app
