// Camera pictures in proportion, in whole headless runs of the app: the camera sees a picture
// with a red square in its middle, and the square is measured in the screenshots of the QR
// check-in and the camera screen and in the photo the shutter saved.

#include <gtest/gtest.h>

#include <fstream>

#include "CameraScreenSettings.h"
#include "app/App.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"
#include "state/PhotoFiles.h"
#include "support/TempDir.h"

namespace glendrow::app {
namespace {

using namespace platform;

constexpr int kPictureWidth = 640, kPictureHeight = 480, kSquare = 120;

// A white 4:3 picture with a red square in the middle.
void WriteSquarePicture(const std::string& path) {
  PixelBuffer picture = *MemoryTexture::Solid(kPictureWidth, kPictureHeight, 0xffffffff)->Pixels();
  for (int y = (kPictureHeight - kSquare) / 2; y < (kPictureHeight + kSquare) / 2; ++y)
    for (int x = (kPictureWidth - kSquare) / 2; x < (kPictureWidth + kSquare) / 2; ++x) {
      std::uint8_t* px = &picture.rgba[(std::size_t(y) * picture.width + x) * 4];
      px[0] = 255, px[1] = 0, px[2] = 0, px[3] = 255;
    }
  ASSERT_TRUE(ImageCodec::EncodePng(picture, path));
}

struct Box {
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// The red pixels' bounding box in a PNG file.
Box RedBox(const std::string& path) {
  Box box;
  auto bytes = Files::ReadBytes(path);
  auto image = bytes ? ImageCodec::DecodePixels(*bytes, 4096, 4096) : std::nullopt;
  EXPECT_TRUE(image) << path;
  if (!image) return box;
  for (int y = 0; y < image->height; ++y)
    for (int x = 0; x < image->width; ++x) {
      const std::uint8_t* px = &image->rgba[(std::size_t(y) * image->width + x) * 4];
      if (px[0] < 200 || px[1] > 60 || px[2] > 60) continue;
      box.left = std::min(box.left, x), box.right = std::max(box.right, x);
      box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
    }
  return box;
}

// A square stays square (within 2 %) and is drawn at the size covering the screen gives it.
void ExpectSquare(const Box& box, int screenWidth, int screenHeight, const std::string& what) {
  SCOPED_TRACE(what);
  ASSERT_GT(box.width(), 0) << "no red square seen";
  const float aspect = float(box.width()) / float(box.height());
  EXPECT_NEAR(aspect, 1, 0.02) << box.width() << " x " << box.height();
  const float cover = std::max(float(screenWidth) / kPictureWidth, float(screenHeight) / kPictureHeight);
  EXPECT_NEAR(box.height(), kSquare * cover, 3);
}

class CameraProportionE2ETest : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  int Run(const std::string& sceneName, const std::string& steps) {
    WriteSquarePicture(picture);
    const std::string script = dir.str() + "/proportion.script";
    std::ofstream(script) << "camera-image " << picture << "\nframes 3\n" << steps;
    Settings settings = CameraScreenSettings(dir, script);
    settings.scene = sceneName;
    settings.screenWidth = GetParam().first;
    settings.screenHeight = GetParam().second;
    App app(settings);
    const int code = app.Run();
    EXPECT_EQ(app.failure(), "");
    return code;
  }
  test::TempDir dir;
  const std::string picture = dir.str() + "/square.png";
  const std::string shot = dir.str() + "/screen.png";
};

TEST_P(CameraProportionE2ETest, TheQrPreviewShowsASquareSquare) {
  ASSERT_EQ(Run("QRScan", "screenshot " + shot + "\n"), 0);
  ExpectSquare(RedBox(shot), GetParam().first, GetParam().second, "QR preview");
}

TEST_P(CameraProportionE2ETest, TheCameraScreenAndItsPhotoShowASquareSquare) {
  // The first sticker is moved off the middle, so that it covers no part of the square.
  ASSERT_EQ(Run("ARMode",
                "drag Canvas/Bird 0 -250 0.2\n"
                "screenshot " +
                    shot +
                    "\n"
                    "tap Canvas/ShutterButton\n"
                    "wait-until active Canvas/Gallery 3\n"),
            0);
  const auto [width, height] = GetParam();
  ExpectSquare(RedBox(shot), width, height, "camera screen");
  const auto photos = state::PhotoFiles::List(dir.str() + "/data/files");
  ASSERT_EQ(photos.size(), 1u);
  ExpectSquare(RedBox(photos[0]), width, height, "saved photo");
}

INSTANTIATE_TEST_SUITE_P(ScreenShapes, CameraProportionE2ETest,
                         ::testing::Values(std::pair{540, 960}, std::pair{600, 800}, std::pair{960, 540}));

}  // namespace
}  // namespace glendrow::app
