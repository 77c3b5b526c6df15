/*
 * Runs the desktop gallery saver on real files in a temporary folder. A photo is written,
 * SaveImageToGallery copies it into an album, and both the returned path and the bytes on disk are
 * compared with what was put in. The album is expected at the pictures folder given to the
 * constructor, joined with the album name given to the call. Refused saves must return nothing,
 * log one error and leave the files around them as they were. Reading the pictures folder out of
 * user-dirs text is tested apart, on strings alone.
 */
#include "platform/services/system/DesktopPhotoGallerySaver.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/engine/Log.h"
#include "platform/services/storage/Files.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;

// Sorted because directory_iterator gives entries in no set order. A folder that cannot be opened
// sets ec and gives an empty list instead of an exception.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(DesktopPhotoGallerySaverTest, CopiesIntoTheAlbumAndNeverOverwrites) {
  test::TempDir dir;
  const std::string photo = (dir.path() / "Screenshot07-05-2021-14-03-09.png").string();
  ASSERT_TRUE(Files::WriteText(photo, "photo bytes"));
  DesktopPhotoGallerySaver saver(dir.path() / "Pictures");
  const fs::path album = dir.path() / "Pictures" / "Glendrow";
  const std::string name = "gw_Screenshot08-05-2021-15-00-00.png";

  auto first = saver.SaveImageToGallery(photo, "Glendrow", name);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, (album / name).string());
  EXPECT_EQ(Files::ReadText(*first), "photo bytes");

  // The source changes between saves, so the reads below can tell an untouched first copy from one
  // that was written over.
  ASSERT_TRUE(Files::WriteText(photo, "second photo"));
  // The same name is asked for twice more. The number goes before the extension and starts at 2,
  // so the copies end in -2.png and -3.png.
  auto second = saver.SaveImageToGallery(photo, "Glendrow", name);
  auto third = saver.SaveImageToGallery(photo, "Glendrow", name);
  ASSERT_TRUE(second && third);
  EXPECT_EQ(*second, (album / "gw_Screenshot08-05-2021-15-00-00-2.png").string());
  EXPECT_EQ(*third, (album / "gw_Screenshot08-05-2021-15-00-00-3.png").string());
  EXPECT_EQ(Files::ReadText(*first), "photo bytes");  // the earlier save is untouched
  EXPECT_EQ(Files::ReadText(*second), "second photo");
  EXPECT_EQ(NamesIn(album).size(), 3u);  // no temporary file left behind
  EXPECT_EQ(Files::ReadText(photo), "second photo");
}

TEST(DesktopPhotoGallerySaverTest, RefusalsAreLoggedAndLoseNothing) {
  test::TempDir dir;
  const std::string photo = (dir.path() / "photo.png").string();
  ASSERT_TRUE(Files::WriteText(photo, "photo bytes"));
  ASSERT_TRUE(Files::WriteText((dir.path() / "PicturesFile").string(), "a file, not a folder"));
  fs::create_directories(dir.path() / "WithFileAlbum");
  ASSERT_TRUE(Files::WriteText((dir.path() / "WithFileAlbum" / "Glendrow").string(), "in the album's place"));
  struct Case {
    const char* what;
    fs::path pictures;
    std::string source, fileName;
  };
  // Each row breaks one thing and keeps the rest usable. The /proc/self row works for root as
  // well, since no folder can be made there whatever the user's rights.
  const Case cases[] = {
      {"pictures folder is a file", dir.path() / "PicturesFile", photo, "gw_a.png"},
      {"album name taken by a file", dir.path() / "WithFileAlbum", photo, "gw_a.png"},
      {"read-only file system", "/proc/self", photo, "gw_a.png"},
      {"photo gone", dir.path() / "Pictures", (dir.path() / "gone.png").string(), "gw_a.png"},
      {"name with a folder in it", dir.path() / "Pictures", photo, "../gw_a.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new capture for each case, so that the one expected error belongs to this save.
    LogCapture log;
    DesktopPhotoGallerySaver saver(c.pictures);
    EXPECT_FALSE(saver.SaveImageToGallery(c.source, "Glendrow", c.fileName));
    ASSERT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(LogLevel::Error)[0].find("Could not save " + c.source), std::string::npos);
  }
  EXPECT_EQ(Files::ReadText(photo), "photo bytes");
  EXPECT_EQ(Files::ReadText((dir.path() / "PicturesFile").string()), "a file, not a folder");
  EXPECT_EQ(Files::ReadText((dir.path() / "WithFileAlbum" / "Glendrow").string()), "in the album's place");
  EXPECT_FALSE(fs::exists(dir.path() / "gw_a.png"));
}

TEST(DesktopPhotoGallerySaverTest, PicturesFolderFromTheUserDirsFile) {
  const fs::path home = "/home/ona";
  // $HOME stands for the home passed in, so "$HOME/Nuotraukos" gives /home/ona/Nuotraukos. The
  // value has to be quoted and absolute, other keys and comment lines are passed over, and the
  // last line may lack its newline.
  const struct {
    const char* text;
    std::optional<fs::path> folder;
  } cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Nuotraukos\"\n", home / "Nuotraukos"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"/data/pics\"\n",
       fs::path("/data/pics")},
      {"XDG_PICTURES_DIR=\"$HOME\"", home},
      {"XDG_PICTURES_DIR=\"relative/pics\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=$HOME/Unquoted\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DesktopPhotoGallerySaver::PicturesFolderIn(c.text, home), c.folder) << c.text;
}

}  // namespace
}  // namespace glendrow::platform
