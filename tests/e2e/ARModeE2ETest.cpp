// The camera screen in a whole headless run of the app: the camera sees a picture file, the first
// sticker is dragged and mirrored, the shutter is tapped, and the photo the renderer wrote shows the
// camera picture without the controls that were on screen a moment before and after.

#include <gtest/gtest.h>

#include <filesystem>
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

constexpr std::uint32_t kSky = 0x3366ccff;

std::array<int, 3> PixelAt(const PixelBuffer& p, int x, int yFromTop) {
  const std::uint8_t* px = &p.rgba[(std::size_t(yFromTop) * p.width + x) * 4];
  return {px[0], px[1], px[2]};
}

std::optional<PixelBuffer> Decode(const std::string& path) {
  auto bytes = Files::ReadBytes(path);
  return bytes ? ImageCodec::DecodePixels(*bytes, 4096, 4096) : std::nullopt;
}

TEST(ARModeE2ETest, APhotoShowsTheCameraPictureButNotTheControls) {
  test::TempDir dir;
  const std::string picture = dir.str() + "/sky.png";
  ASSERT_TRUE(ImageCodec::EncodePng(*MemoryTexture::Solid(960, 540, kSky)->Pixels(), picture));
  const std::string after = dir.str() + "/after.png";
  const std::string script = dir.str() + "/camera.script";
  std::ofstream(script) << "camera-image " << picture << "\n"
                        << "frames 3\n"
                           "drag Canvas/Bird 40 -30 0.2\n"
                           "tap Canvas/Bird\n"
                           "tap Canvas/ShutterButton\n"
                           "wait-until active Canvas/Gallery 3\n"
                           "expect-active Canvas/LoadingCircle false\n"
                           "screenshot "
                        << after << "\n";
  App app(CameraScreenSettings(dir, script));
  ASSERT_EQ(app.Run(), 0) << app.failure();

  const auto photos = state::PhotoFiles::List(dir.str() + "/data/files");
  ASSERT_EQ(photos.size(), 1u);
  const auto photo = Decode(photos[0]);
  const auto screen = Decode(after);
  ASSERT_TRUE(photo && screen);
  EXPECT_EQ(photo->width, 540);
  // The shutter's middle, near the bottom centre: the button is on screen, not in the photo.
  const int x = 270, y = 960 - 60;
  EXPECT_NE(PixelAt(*screen, x, y), PixelAt(*photo, x, y));
  EXPECT_EQ(PixelAt(*photo, x, 480), (std::array<int, 3>{0x33, 0x66, 0xcc})) << "the camera picture";
  const auto entries = std::distance(std::filesystem::directory_iterator(dir.str() + "/data/files"), {});
  EXPECT_EQ(entries, 1) << "no temp file left beside the photo";
}

}  // namespace
}  // namespace glendrow::app
