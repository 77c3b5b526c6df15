// Photos are decoded at the size the screen is shown at: in a window, the screen fitted into the
// window (never above the screen's own size); headless, the screen itself. Windows are opened on
// SDL's display-less video driver.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "app/App.h"
#include "platform/services/images/ImageCodec.h"
#include "support/TempDir.h"

namespace glendrow::app {
namespace {

using platform::ImageCodec;

struct Case {
  const char* what;
  bool headless;
  float windowScale;
  int screenWidth, screenHeight;
  int limitWidth, limitHeight;
};

TEST(DisplayLimitE2ETest, PhotosAreDecodedAtTheSizeTheScreenIsShownAt) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  const Case cases[] = {
      {"a window a quarter of the phone screen", false, 0.25f, 1080, 1920, 270, 480},
      {"a window at half a landscape screen", false, 0.5f, 1920, 1080, 960, 540},
      {"a window larger than the screen", false, 2.f, 540, 960, 540, 960},
      {"headless, a tablet screen", true, 0, 1536, 2048, 1536, 2048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImageCodec::SetDisplayLimit(ImageCodec::kDefaultDisplayWidth, ImageCodec::kDefaultDisplayHeight);
    test::TempDir dir;
    const std::string script = dir.str() + "/quit.script";
    std::ofstream(script) << "frames 2\nquit\n";
    Settings settings;
    settings.headless = c.headless;
    settings.windowScale = c.windowScale;
    settings.screenWidth = c.screenWidth;
    settings.screenHeight = c.screenHeight;
    settings.screenSizeGiven = true;
    settings.dataFolder = dir.str() + "/data";
    settings.assetFolder = dir.str();
    settings.scriptFile = script;
    App app(settings);
    EXPECT_EQ(app.Run(), 0) << app.failure();
    EXPECT_EQ(ImageCodec::displayWidth(), c.limitWidth);
    EXPECT_EQ(ImageCodec::displayHeight(), c.limitHeight);
  }
  ImageCodec::SetDisplayLimit(ImageCodec::kDefaultDisplayWidth, ImageCodec::kDefaultDisplayHeight);
  unsetenv("SDL_VIDEODRIVER");
}

}  // namespace
}  // namespace glendrow::app
