// A mini game as a whole run of the app: the forest game opened directly with a fixed seed (no
// object selected, so the bird is the stand-in for one without an icon), panned by dragging the
// picture, the bird tapped where the camera shows it (seed 5 hides it on the second spot, in view
// from the start), continued to the found screen and back.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/App.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"
#include "support/TempDir.h"

namespace glendrow::app {
namespace {

const char* kScript = R"(frames 2
expect-scene MiniGame_Forest
expect-active Habitat/Spot2 true
expect-active Canvas/Panel/InterestingFact false
screenshot forest.png
drag Habitat -300 0 0.4
wait 1
screenshot panned.png
drag Habitat 300 0 0.4
wait 1
tap Habitat/Spot2
wait 2
expect-active Canvas/Panel/InterestingFact true
expect-active Canvas/Panel/BackButton false
screenshot bird-found.png
tap Canvas/Panel/ContinueButton
wait-until scene ObjectFound
wait 1
screenshot found.png
tap Canvas/Panel/BackButton
wait-until scene Object
quit
)";

TEST(MiniGameE2ETest, TheForestGameOpenedDirectlyPlaysToTheFoundScreen) {
  test::TempDir dir;
  Settings settings;
  settings.headless = true;
  settings.scene = "MiniGame_Forest";
  settings.randomSeed = 5;
  settings.language = "Lithuanian";
  settings.dataFolder = dir.str() + "/data";
  settings.assetFolder = GLENDROW_BINARY_DIR "/assets";
  settings.scriptFile = dir.str() + "/minigame.script";
  std::ofstream(settings.scriptFile) << kScript;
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
  for (const char* shot : {"forest.png", "panned.png", "bird-found.png", "found.png"}) {
    SCOPED_TRACE(shot);
    const auto bytes = platform::Files::ReadBytes(dir.str() + "/" + shot);
    ASSERT_TRUE(bytes);
    const auto pixels = platform::ImageCodec::DecodePixels(*bytes, 4096, 4096);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 1080);
    EXPECT_EQ(pixels->height, 1920);
  }
  // Panning moved the picture: the two pictures differ.
  EXPECT_NE(platform::Files::ReadBytes(dir.str() + "/forest.png"),
            platform::Files::ReadBytes(dir.str() + "/panned.png"));
}

}  // namespace
}  // namespace glendrow::app
