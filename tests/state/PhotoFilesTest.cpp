#include "state/PhotoFiles.h"

#include <fnmatch.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Texture.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"
#include "support/TempDir.h"

namespace glendrow::state {
namespace {

namespace fs = std::filesystem;

// Takes calendar values as people write them and shifts them to what std::tm holds: months count
// from 0 and years from 1900, so 7, 5, 2021 becomes tm_mon 4 and tm_year 121. The fields not set
// here stay zero.
std::tm At(int day, int month, int year, int hour, int minute, int second) {
  std::tm t{};
  t.tm_mday = day, t.tm_mon = month - 1, t.tm_year = year - 1900;
  t.tm_hour = hour, t.tm_min = minute, t.tm_sec = second;
  return t;
}

// The stream is a temporary, so it is closed when the statement ends and the file is on disk when
// the function returns.
void Touch(const fs::path& path) {
  std::ofstream(path) << "x";
}

// Keeps the order of the paths, which the listing test relies on.
std::vector<std::string> Names(const std::vector<std::string>& paths) {
  std::vector<std::string> names;
  for (const auto& p : paths) names.push_back(fs::path(p).filename().string());
  return names;
}

TEST(PhotoFilesTest, ShotsOfOneSecondGetDistinctNamesThatStillCountAsPhotos) {
  test::TempDir dir;
  const std::tm shot = At(7, 5, 2021, 14, 3, 9);
  const std::string first = PhotoFiles::NewShotName(dir.str(), shot);
  EXPECT_EQ(first, "Screenshot07-05-2021-14-03-09.png");
  // The first capture is still on its way: the second name must differ all the same.
  const std::string second = PhotoFiles::NewShotName(dir.str(), shot);
  EXPECT_EQ(second, "Screenshot07-05-2021-14-03-09-2.png");
  // A file of that second left by an earlier run is not overwritten either.
  Touch(dir.path() / "Screenshot08-05-2021-10-00-00.png");
  // This second was not asked for before in the test, so only the file on disk can force the "-2".
  EXPECT_EQ(PhotoFiles::NewShotName(dir.str(), At(8, 5, 2021, 10, 0, 0)),
            "Screenshot08-05-2021-10-00-00-2.png");
  // fnmatch returns 0 for a match. Both the plain and the numbered form must fit the pattern.
  for (const auto& name : {first, second})
    EXPECT_EQ(fnmatch(PhotoFiles::kPattern, name.c_str(), 0), 0) << name;
}

TEST(PhotoFilesTest, ListingRunsFromTheOldestShotToTheNewest) {
  test::TempDir dir;
  // Written in an order the file system keeps or not; the text order of these names is not the
  // time order (day first), nor is "-10" after "-2" as text.
  for (const char* name :
       {"Screenshot01-01-2021-00-00-00.png", "Screenshot31-12-2020-23-59-59.png",
        "Screenshot05-03-2021-12-00-00-10.png", "Screenshot05-03-2021-12-00-00.png",
        "Screenshot05-03-2021-12-00-00-2.png", "Screenshot05-03-2021-12-00-00.png.tmp", "notes.txt"})
    Touch(dir.path() / name);
  // A photo of another name counts by the time it was written.
  Touch(dir.path() / "shared.png");
  // Dated 7300 days before the run, which puts it ahead of the shot named for 2020 although it was
  // created last.
  fs::last_write_time(dir.path() / "shared.png",
                      fs::file_time_type::clock::now() - std::chrono::hours(24 * 365 * 20));
  // The ".png.tmp" file and the text file are left out. Within one second the plain name comes
  // first, then the suffixes by number, so 2 stands before 10.
  EXPECT_EQ(Names(PhotoFiles::List(dir.str())),
            (std::vector<std::string>{
                "shared.png", "Screenshot31-12-2020-23-59-59.png", "Screenshot01-01-2021-00-00-00.png",
                "Screenshot05-03-2021-12-00-00.png", "Screenshot05-03-2021-12-00-00-2.png",
                "Screenshot05-03-2021-12-00-00-10.png"}));
  // A folder that does not exist gives an empty list and does not throw.
  EXPECT_TRUE(PhotoFiles::List((dir.path() / "missing").string()).empty());
}

TEST(PhotoFilesTest, ThumbnailIsTheMiddleSquareClampedToThePhoto) {
  struct Case {
    int width, height;
    PixelSquare square;
  };
  // The side is 784 or the shorter edge if that is less, and the rest is split evenly. For
  // 1080x1920 that gives (1080 - 784) / 2 = 148 and (1920 - 784) / 2 = 568; for 1280x600 the side
  // is 600 and the left edge (1280 - 600) / 2 = 340.
  for (const Case& c : std::vector<Case>{{1080, 1920, {148, 568, 784}},
                                         {784, 784, {0, 0, 784}},
                                         {540, 960, {0, 210, 540}},
                                         {1280, 600, {340, 0, 600}},
                                         {0, 0, {0, 0, 0}}}) {
    const PixelSquare s = PhotoFiles::ThumbnailSquare(c.width, c.height);
    EXPECT_EQ(s.left, c.square.left) << c.width << "x" << c.height;
    EXPECT_EQ(s.bottom, c.square.bottom) << c.width << "x" << c.height;
    EXPECT_EQ(s.size, c.square.size) << c.width << "x" << c.height;
    // Holds for each size in the table: a square reaching past the edge would sample outside the
    // photo.
    EXPECT_LE(s.left + s.size, c.width);
    EXPECT_LE(s.bottom + s.size, c.height);
  }
  // The same square as fractions of the photo. Each axis is divided by its own length, so the
  // square's width and height differ here: 784 / 1080 against 784 / 1920.
  EXPECT_EQ(PhotoFiles::ThumbnailUv(1080, 1920),
            (platform::Rect{148.f / 1080, 568.f / 1920, 784.f / 1080, 784.f / 1920}));
  // An empty photo has no fractions to give, since they would divide by zero.
  EXPECT_EQ(PhotoFiles::ThumbnailUv(0, 0), std::nullopt);
}

// The camera's thumbnail and the gallery's pages open photos alike, with the same lines.
TEST(PhotoFilesTest, OpeningAPhotoGivesItsTextureOrSaysWhyNot) {
  test::TempDir dir;
  const std::string photo = (dir.path() / "Screenshot07-05-2021-14-03-09.png").string();
  // Asserted, not just expected: without this file the case that must open has nothing to read.
  ASSERT_TRUE(
      platform::ImageCodec::EncodePng(*platform::MemoryTexture::Solid(54, 96, 0x336699ff)->Pixels(), photo));
  const std::string broken = (dir.path() / "Screenshot08-05-2021-14-03-09.png").string();
  std::ofstream(broken) << "not a picture";
  struct Case {
    std::string path;
    bool opens;
    std::vector<std::string> errors;
  };
  // A file that exists but cannot be decoded names its path in the log; a missing file and an
  // empty path share one message. Each failure then adds the "texture is null" line, in that
  // order.
  for (const Case& c : std::vector<Case>{
           {photo, true, {}},
           {broken, false, {"photo could not be decoded - " + broken, "texture is null"}},
           {(dir.path() / "gone.png").string(), false, {"File Doesnt Exist", "texture is null"}},
           {"", false, {"File Doesnt Exist", "texture is null"}}}) {
    SCOPED_TRACE(c.path);
    // Made anew for each case, so the lines compared below belong to this one Open call.
    platform::LogCapture log;
    const auto texture = PhotoFiles::Open(c.path);
    EXPECT_EQ(texture != nullptr, c.opens);
    if (texture) {
      // The size matches the picture encoded above, so the texture came from the file and is not a
      // placeholder of another size.
      EXPECT_EQ(std::pair(texture->width(), texture->height()), std::pair(54, 96));
    }
    EXPECT_EQ(log.Messages(platform::LogLevel::Error), c.errors);
  }
}

TEST(PhotoFilesTest, PhotoNamesFollowTheShotsLocalTime) {
  EXPECT_EQ(PhotoFiles::PhotoName(At(7, 5, 2021, 14, 3, 9)), "Screenshot07-05-2021-14-03-09.png");
  EXPECT_EQ(PhotoFiles::PhotoName(At(31, 12, 1999, 23, 59, 59)), "Screenshot31-12-1999-23-59-59.png");
  // The folder already ends in a slash, and the joined path below must not get a second one.
  platform::Files files("/data/glendrow/files/", "");
  platform::Files::SetInstance(&files);
  EXPECT_EQ(PhotoFiles::PathOf("a.png"), "/data/glendrow/files/a.png");
  // Cleared before the local object goes out of scope, and also to reach the case without a
  // service.
  platform::Files::SetInstance(nullptr);
  EXPECT_EQ(PhotoFiles::PathOf("a.png"), "./a.png") << "no file service: the working folder";
}

}  // namespace
}  // namespace glendrow::state
