// Shots, album saves and preference saves killed at random moments, then a start of the app.
// A child writes shots into the photo folder (the capture's PNG write), copies photos into the
// album (the gallery's save) and saves the preferences, reporting each finished step; the parent
// kills it with SIGKILL at random points. After every kill each PNG under a final name must be
// whole (it ends with its IEND chunk) and the preferences must load; after the last one, a start
// of the app must leave no temp file of the app's naming behind and every photo in place.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/App.h"
#include "app/Settings.h"
#include "platform/engine/Log.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "platform/services/system/DesktopPhotoGallerySaver.h"
#include "state/PhotoFiles.h"
#include "support/KillRounds.h"
#include "support/NoisePixels.h"
#include "support/TempDir.h"

namespace glendrow {
namespace {

namespace fs = std::filesystem;
using platform::Files;
using state::PhotoFiles;

constexpr std::array<std::uint8_t, 12> kIend = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};

std::tm LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local;
}

// What the app's temp naming (and that of its earlier writers) leaves, in the folders a start sweeps.
std::vector<fs::path> Leftovers(const std::vector<fs::path>& folders) {
  std::vector<fs::path> found;
  for (const fs::path& folder : folders)
    for (const auto& entry : fs::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(".gw-saving-") || name.ends_with(".png.tmp") || name.ends_with(".png.part"))
        found.push_back(entry.path());
    }
  return found;
}

// Every PNG under a final name ends with its IEND chunk: a cut-short file would not.
void ExpectWholePngs(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".png") continue;
    const auto bytes = Files::ReadBytes(entry.path().string());
    ASSERT_TRUE(bytes && bytes->size() > kIend.size()) << entry.path();
    EXPECT_TRUE(std::equal(kIend.begin(), kIend.end(), bytes->end() - kIend.size()))
        << "torn: " << entry.path();
  }
}

class ShotsAndSavesKillTest : public ::testing::Test {
 protected:
  [[noreturn]] void ShootAndSaveForever(int reportFd) {
    Files files(photos.string(), "");
    Files::SetInstance(&files);
    platform::DesktopPhotoGallerySaver saver(data / "Pictures");
    platform::PreferenceStore prefs(data / "preferences.json");
    const int first = prefs.GetInt("steps") + 1;
    for (int step = first;; ++step) {
      const std::string shot = PhotoFiles::PathOf(PhotoFiles::NewShotName(photos.string(), LocalNow()));
      if (!platform::ImageCodec::EncodePng(test::NoisePixels(160, 120, step), shot)) _exit(2);
      const std::string name = "gw_" + PhotoFiles::PhotoName(LocalNow());
      if (!saver.SaveImageToGallery(shot, "Glendrow", name)) _exit(3);
      prefs.SetInt("steps", step);
      if (!prefs.Save()) _exit(4);
      if (write(reportFd, &step, sizeof step) != sizeof step) _exit(5);
    }
  }

  test::TempDir dir;
  fs::path data = dir.path() / "data";
  fs::path photos = data / "files";
  fs::path album = data / "Pictures" / "Glendrow";
};

TEST_F(ShotsAndSavesKillTest, KilledShotsAndSavesLeaveWholeFilesAndAStartSweepsTheRest) {
  fs::create_directories(photos);
  fs::create_directories(album);
  const int last = test::KillRounds(
      100, 2407, [&](int reportFd) { ShootAndSaveForever(reportFd); },
      [&](int confirmed) {
        ExpectWholePngs(photos);
        ExpectWholePngs(album);
        platform::LogCapture log;
        platform::PreferenceStore prefs(data / "preferences.json");
        EXPECT_TRUE(log.lines().empty()) << log.lines().front().message;
        const int steps = prefs.GetInt("steps");
        EXPECT_GE(steps, confirmed) << "a finished save was lost";
        return steps;
      });
  EXPECT_GT(last, 20) << "the child made too little progress to test anything";
  const std::size_t photoCount = PhotoFiles::List(photos.string()).size();
  const std::size_t copyCount = Files::List(album.string(), "*.png").size();
  std::cout << Leftovers({data, photos, album}).size() << " unfinished writes left by the kills\n";

  // The start of the app sweeps them; nothing else goes.
  app::Settings settings;
  settings.headless = true;
  settings.scene = "ARMode";
  settings.screenWidth = 540;
  settings.screenHeight = 960;
  settings.dataFolder = data.string();
  settings.assetFolder = dir.str();
  settings.scriptFile = (dir.path() / "quit.script").string();
  std::ofstream(settings.scriptFile) << "frames 2\nquit\n";
  app::App app(settings);
  ASSERT_EQ(app.Run(), 0) << app.failure();
  EXPECT_EQ(Leftovers({data, photos, album}), std::vector<fs::path>{});
  EXPECT_EQ(PhotoFiles::List(photos.string()).size(), photoCount);
  EXPECT_EQ(Files::List(album.string(), "*.png").size(), copyCount);
}

}  // namespace
}  // namespace glendrow
