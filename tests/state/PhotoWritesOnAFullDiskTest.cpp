// A shot, a save into the album and a preference save when the disk has only so many bytes left.
// A file size cap stands in for the full disk (RLIMIT_FSIZE: the kernel cuts the write short at
// the cap and fails it with EFBIG, as a full file system does with ENOSPC, without needing root).
// Whatever the cap, each file is whole under its final name or not there at all (a preference
// file keeps its old state), no temp file is left, and each failure logs one line with the reason.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "platform/services/system/DesktopPhotoGallerySaver.h"
#include "state/PhotoFiles.h"
#include "support/FileSizeLimit.h"
#include "support/NoisePixels.h"
#include "support/TempDir.h"

namespace glendrow::state {
namespace {

namespace fs = std::filesystem;
using platform::Files;
using platform::LogCapture;
using platform::LogLevel;

std::vector<std::uint8_t> Bytes(const platform::PixelBuffer& pixels) {
  std::string error;
  return platform::ImageCodec::EncodePngBytes(pixels, error).value();
}

std::vector<std::string> TempFilesIn(const fs::path& folder) {
  std::vector<std::string> temps;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".gw-saving-")) temps.push_back(entry.path().string());
  return temps;
}

// The size of the preference file holding these values.
std::size_t PrefsSize(const std::string& payload) {
  test::TempDir dir;
  platform::PreferenceStore prefs(dir.path() / "preferences.json");
  prefs.SetInt("route_progress_1", 2);
  prefs.SetString("payload", payload);
  EXPECT_TRUE(prefs.Save());
  return fs::file_size(dir.path() / "preferences.json");
}

std::tm At(int second) {
  std::tm t{};
  t.tm_mday = 7, t.tm_mon = 4, t.tm_year = 121, t.tm_hour = 14, t.tm_min = 3, t.tm_sec = second;
  return t;
}

TEST(PhotoWritesOnAFullDiskTest, EachFileIsWholeOrAbsentAndEachFailureSaysWhy) {
  const platform::PixelBuffer shot = test::NoisePixels(120, 90, 1), earlier = test::NoisePixels(60, 45, 2);
  const std::size_t shotSize = Bytes(shot).size(), earlierSize = Bytes(earlier).size();
  // Preferences between the two photos in size.
  const std::string progress(earlierSize + 2000, 'p');
  const std::size_t prefsSize = PrefsSize(progress);
  ASSERT_LT(prefsSize, shotSize);
  std::vector<std::size_t> caps = {1,         earlierSize / 2, earlierSize - 1, earlierSize, prefsSize - 1,
                                   prefsSize, shotSize / 2,    shotSize - 1,    shotSize};
  for (const std::size_t cap : caps) {
    SCOPED_TRACE("cap " + std::to_string(cap));
    test::TempDir dir;
    const fs::path photos = dir.path() / "files", album = dir.path() / "Pictures" / "Glendrow";
    fs::create_directories(photos);
    Files files(photos.string(), "");
    Files::SetInstance(&files);
    const std::string earlierPhoto = PhotoFiles::PathOf(PhotoFiles::NewShotName(photos.string(), At(1)));
    ASSERT_TRUE(platform::ImageCodec::EncodePng(earlier, earlierPhoto));
    platform::PreferenceStore prefs(dir.path() / "preferences.json");
    prefs.SetInt("route_progress_1", 1);
    ASSERT_TRUE(prefs.Save());
    const std::string oldPrefs = Files::ReadText((dir.path() / "preferences.json").string()).value();
    platform::DesktopPhotoGallerySaver saver(dir.path() / "Pictures");

    LogCapture log;
    const std::string shotPath = PhotoFiles::PathOf(PhotoFiles::NewShotName(photos.string(), At(2)));
    bool shotWritten = false, prefsSaved = false;
    std::optional<std::string> copy;
    {
      test::FileSizeLimit limit(cap);
      ASSERT_TRUE(limit.set);
      shotWritten = platform::ImageCodec::EncodePng(shot, shotPath);
      copy = saver.SaveImageToGallery(earlierPhoto, "Glendrow", "gw_" + PhotoFiles::PhotoName(At(3)));
      prefs.SetInt("route_progress_1", 2);
      prefs.SetString("payload", progress);
      prefsSaved = prefs.Save();
    }
    Files::SetInstance(nullptr);

    EXPECT_EQ(shotWritten, cap >= shotSize);
    EXPECT_EQ(copy.has_value(), cap >= earlierSize);
    EXPECT_EQ(prefsSaved, cap >= prefsSize);
    // Under its final name each file is the whole of what was written, or not there at all.
    EXPECT_EQ(Files::ReadBytes(shotPath), shotWritten ? std::optional(Bytes(shot)) : std::nullopt);
    if (copy) {
      EXPECT_EQ(Files::ReadBytes(*copy), Files::ReadBytes(earlierPhoto));
    }
    EXPECT_EQ(fs::exists(album) ? std::distance(fs::directory_iterator(album), {}) : 0, copy ? 1 : 0);
    platform::PreferenceStore reloaded(dir.path() / "preferences.json");
    EXPECT_EQ(reloaded.GetInt("route_progress_1"), prefsSaved ? 2 : 1);
    EXPECT_EQ(reloaded.GetString("payload"), prefsSaved ? progress : "");
    if (!prefsSaved) {
      EXPECT_EQ(Files::ReadText((dir.path() / "preferences.json").string()), oldPrefs);
    }
    EXPECT_EQ(TempFilesIn(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(PhotoFiles::List(photos.string()).size(), shotWritten ? 2u : 1u);

    // One line per failure, naming the file and the reason.
    const int failures = !shotWritten + !copy + !prefsSaved;
    std::vector<std::string> lines = log.Messages(LogLevel::Error);
    for (const std::string& warning : log.Messages(LogLevel::Warning)) lines.push_back(warning);
    EXPECT_EQ(int(lines.size()), failures);
    for (const std::string& line : lines) EXPECT_TRUE(line.ends_with(": File too large")) << line;
    EXPECT_EQ(
        log.Count("Could not write PNG " + shotPath + ": cannot write " + shotPath + ": File too large"),
        shotWritten ? 0 : 1);
  }
}

}  // namespace
}  // namespace glendrow::state
