// The gallery in a whole headless run of the app: two shots on the camera screen, the gallery
// from its thumbnail, a swipe and the arrows, a save into the data folder's pictures, a share
// (logged by the headless share sheet), then both photos deleted, which leads back to the camera.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "CameraScreenSettings.h"
#include "app/App.h"
#include "platform/engine/Texture.h"
#include "platform/services/images/ImageCodec.h"
#include "support/TempDir.h"

namespace glendrow::app {
namespace {

namespace fs = std::filesystem;
using namespace platform;

// The script checks the screens while the app runs, and a failed step is expected to surface
// through the exit code and `failure()`. What the run left on disk is checked afterwards.
TEST(GalleryE2ETest, ShootTwiceBrowseSaveShareAndDeleteBoth) {
  test::TempDir dir;
  const std::string picture = dir.str() + "/meadow.png";
  // The fake camera reads its image from a file, so the picture has to be on disk before the
  // script names it.
  ASSERT_TRUE(ImageCodec::EncodePng(*MemoryTexture::Solid(960, 540, 0x55aa44ff)->Pixels(), picture));
  const std::string shots = dir.str() + "/shots";
  const std::string script = dir.str() + "/gallery.script";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // script before the app is built. The second shot is followed by a fixed wait because the
  // thumbnail is already active after the first and can't signal it. The same photo is saved
  // twice, once per notice language. The first delete must stay in the gallery with one photo
  // left, and only the second leads to ARMode.
  std::ofstream(script) << "camera-image " << picture << "\n"
                        << "frames 3\n"
                           "tap Canvas/ShutterButton\n"
                           "wait-until active Canvas/Gallery 6\n"
                           "wait 1.5\n"
                           "tap Canvas/ShutterButton\n"
                           "wait 6\n"
                           "tap Canvas/Gallery\n"
                           "wait-until scene Gallery 3\n"
                           "frames 2\n"
                           "expect-active Canvas/PreviousPhoto false\n"
                           "expect-active Canvas/NextPhoto true\n"
                           "screenshot "
                        << shots << "/gallery-first.png\n"
                        << "drag Canvas/Photos -200 0 0.1\n"
                           "wait 1\n"
                           "expect-active Canvas/NextPhoto false\n"
                           "expect-active Canvas/PreviousPhoto true\n"
                           "tap Canvas/PreviousPhoto\n"
                           "wait 1\n"
                           "expect-active Canvas/PreviousPhoto false\n"
                           "tap Canvas/SaveButton\n"
                           "expect-active Canvas/LoadingTitle true\n"
                           "wait 1.5\n"
                           "expect-active Canvas/LoadingTitle false\n"
                           "expect-text Canvas/Notice \"Išsaugota: Paveikslėliai › Glendrow\"\n"
                           "language English\n"
                           "tap Canvas/SaveButton\n"
                           "wait 1.5\n"
                           "expect-text Canvas/Notice \"Saved to Pictures › Glendrow\"\n"
                           "tap Canvas/ShareButton\n"
                           "expect-active Canvas/Notice false\n"
                           "tap Canvas/DeleteButton\n"
                           "expect-active Canvas/Warning true\n"
                           "screenshot "
                        << shots << "/gallery-warning.png\n"
                        << "tap Canvas/Warning/Card/Buttons/ConfirmDelete\n"
                           "frames 3\n"
                           "expect-scene Gallery\n"
                           "expect-active Canvas/NextPhoto false\n"
                           "tap Canvas/DeleteButton\n"
                           "tap Canvas/Warning/Card/Buttons/ConfirmDelete\n"
                           "wait-until scene ARMode 3\n"
                           "quit\n";
  App app(CameraScreenSettings(dir, script));
  // Fatal on failure, since the file checks below mean nothing unless the whole script ran.
  ASSERT_EQ(app.Run(), 0) << app.failure();

  const fs::path album = dir.path() / "data" / "Pictures" / "Glendrow";
  // Checked first because iterating a missing folder would throw instead of failing with a clear
  // message.
  ASSERT_TRUE(fs::is_directory(album));
  // The empty braces make the end iterator. Directory order is unspecified, so `saved[0]` may be
  // either copy.
  std::vector<fs::path> saved(fs::directory_iterator(album), {});
  // Two saves of one photo must give two files, so the second may not overwrite the first. Being
  // fatal, this also guards the `saved[0]` accesses below.
  ASSERT_EQ(saved.size(), 2u);
  // Searching backwards from position 0 can only match at the start, so a result of 0 means the
  // name begins with the prefix.
  EXPECT_EQ(saved[0].filename().string().rfind("gw_Screenshot", 0), 0u) << saved[0];
  EXPECT_TRUE(ImageCodec::OpenFile(saved[0].string())) << "the saved copy is a whole picture";
  EXPECT_TRUE(fs::exists(shots + "/gallery-first.png"));
  // Only the app's own photo folder must be free of PNGs; the album copies lie outside it and
  // survive the deletes.
  for (const auto& entry : fs::directory_iterator(dir.path() / "data" / "files"))
    EXPECT_NE(entry.path().extension(), ".png") << "both photos deleted: " << entry.path();
}

}  // namespace
}  // namespace glendrow::app
