/*
 * Exercises the static file helpers of Files in a real temporary folder and compares their answers
 * with what std::filesystem and a raw readdir show on disk. The fixture gives each test its own
 * folder, so no files are shared and a test can count the entries left behind. The two batch tests
 * also install a call recorder whose fault callback returns an errno for a chosen call, which
 * makes disk errors repeatable. That callback has to be set before ReplaceFiles runs; the outcome
 * of each file is then read from its own batch entry.
 */
#include "platform/services/storage/Files.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/RecordedFileSystemCalls.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the bytes are written before the
// caller's next line. An existing file is truncated first.
void Touch(const fs::path& path, const std::string& bytes = "x") {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The folder's entries exactly as the system lists them, read without std::filesystem.
std::vector<std::string> ListingOrder(const fs::path& folder) {
  // The names include "." and "..", which is why the counts in the tests read 2u plus the number
  // of files. The folder must exist, as readdir needs an open handle.
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  while (dirent* entry = readdir(dir)) names.push_back(entry->d_name);
  closedir(dir);
  return names;
}

class FilesTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  // An empty name gives the folder itself with a trailing separator, not an empty path.
  std::string Path(const std::string& name) const { return (dir.path() / name).string(); }
};

TEST(FilesSetUp, PersistentPathLosesTrailingSeparatorsAssetPathIsKept) {
  struct Case {
    std::string given, expected;
  };
  // The root is the edge case: stripping its only separator would leave an empty path, so "/"
  // stays whole while "/data/glendrow//" loses both of its trailing ones.
  for (const auto& c : std::vector<Case>{{"/data/glendrow", "/data/glendrow"},
                                         {"/data/glendrow/", "/data/glendrow"},
                                         {"/data/glendrow//", "/data/glendrow"},
                                         {"/", "/"}}) {
    Files files(c.given, "/opt/glendrow/assets/");
    EXPECT_EQ(files.persistentDataPath(), c.expected) << c.given;
    EXPECT_EQ(files.assetPath(), "/opt/glendrow/assets/");
  }
}

TEST(FilesSetUp, InstanceIsTheFilesSetAndClearedWhenTheyDie) {
  {
    Files files("/p", "/b");
    Files::SetInstance(&files);
    EXPECT_EQ(Files::Instance(), &files);
  }
  // The inner scope has destroyed the object by now; a pointer still set here would dangle.
  EXPECT_EQ(Files::Instance(), nullptr);
}

TEST_F(FilesTest, TextAndBytesRoundTripAndReplaceEarlierFiles) {
  const std::string text = "{\"name_lt\": \"Baltasis gandras — ąčęėįšųūž\"}\n🐦";
  // The 5000 bytes go first so that a write which failed to truncate would leave a visible tail
  // behind the much shorter text.
  ASSERT_TRUE(Files::WriteText(Path("cachingbirds.json"), std::string(5000, 'o')));
  ASSERT_TRUE(Files::WriteText(Path("cachingbirds.json"), text));
  EXPECT_EQ(Files::ReadText(Path("cachingbirds.json")), text);

  std::vector<std::uint8_t> bytes(512);
  // The cast wraps 256 to 0, so the 512 bytes run through every byte value twice, including zero
  // and line ends that a text-mode write could alter.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i);
  ASSERT_TRUE(Files::WriteBytes(Path("photo.jpg"), bytes));
  EXPECT_EQ(Files::ReadBytes(Path("photo.jpg")), bytes);
  EXPECT_EQ(fs::file_size(Path("photo.jpg")), bytes.size());

  // An empty file has to read as a present, empty value. A nullopt, the answer for a missing file,
  // would not compare equal here.
  ASSERT_TRUE(Files::WriteText(Path("empty.json"), ""));
  EXPECT_EQ(Files::ReadText(Path("empty.json")), std::string());
  ASSERT_TRUE(Files::WriteBytes(Path("empty.bin"), {}));
  EXPECT_EQ(Files::ReadBytes(Path("empty.bin")), std::vector<std::uint8_t>());

  EXPECT_EQ(ListingOrder(dir.path()).size(), 2u + 4u) << "no temp file may be left behind";
}

TEST_F(FilesTest, WritesIntoAMissingFolderFailAndCreateNothing) {
  EXPECT_FALSE(Files::WriteText(Path("missing/a.json"), "x"));
  EXPECT_FALSE(Files::WriteBytes(Path("missing/a.bin"), std::vector<std::uint8_t>{1}));
  EXPECT_FALSE(fs::exists(Path("missing")));
}

TEST_F(FilesTest, ExistsAndReadsAnswerOnlyForFiles) {
  Touch(Path("file"), "content");
  fs::create_directory(Path("folder"));
  struct Case {
    std::string name;
    bool isFile;
  };
  // The row with the empty name asks about the test folder itself, spelled with a trailing
  // separator.
  for (const auto& c :
       std::vector<Case>{{"file", true}, {"folder", false}, {"missing", false}, {"", false}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Files::Exists(Path(c.name)), c.isFile);
    EXPECT_EQ(Files::ReadText(Path(c.name)).has_value(), c.isFile);
    EXPECT_EQ(Files::ReadBytes(Path(c.name)).has_value(), c.isFile);
  }
}

// The cache's size check: a FIFO or a folder under a cached name is no file to serve.
TEST_F(FilesTest, RegularFileSizeAnswersOnlyForRegularFiles) {
  Touch(Path("file"), "content");
  Touch(Path("empty"), "");
  // The link is followed: it reports the 7 bytes of "content", not the length of the path stored
  // in the link.
  fs::create_symlink(Path("file"), Path("link"));
  fs::create_directory(Path("folder"));
  // Stop if the FIFO cannot be made, because its row would then pass merely as a missing name.
  ASSERT_EQ(mkfifo(Path("fifo").c_str(), 0600), 0);
  struct Case {
    std::string name;
    std::optional<std::uint64_t> size;
  };
  for (const auto& c : std::vector<Case>{{"file", 7},
                                         {"empty", 0},
                                         {"link", 7},
                                         {"folder", std::nullopt},
                                         {"fifo", std::nullopt},
                                         {"missing", std::nullopt}}) {
    EXPECT_EQ(Files::RegularFileSize(Path(c.name)), c.size) << c.name;
  }
}

TEST_F(FilesTest, DeleteRemovesFilesAndAcceptsMissingOnes) {
  Touch(Path("old.jpg"));
  EXPECT_TRUE(Files::Delete(Path("old.jpg")));
  EXPECT_FALSE(fs::exists(Path("old.jpg")));
  // Success means that the file is absent afterwards, not that this call removed it, so repeating
  // a delete does no harm.
  EXPECT_TRUE(Files::Delete(Path("old.jpg")));
  EXPECT_TRUE(Files::Delete(Path("never/was/here.jpg")));

  fs::create_directories(Path("full"));
  Touch(Path("full/inside"));
  // Deleting is not recursive: a folder with something in it is refused and its content stays.
  EXPECT_FALSE(Files::Delete(Path("full")));
  EXPECT_TRUE(fs::exists(Path("full/inside")));
}

TEST_F(FilesTest, CreateFolderMakesParentsAndFailsOnlyWhenAFileIsInTheWay) {
  EXPECT_TRUE(Files::CreateFolder(Path("caching/deep/er")));
  EXPECT_TRUE(fs::is_directory(Path("caching/deep/er")));
  EXPECT_TRUE(Files::CreateFolder(Path("caching")));
  Touch(Path("plain"));
  EXPECT_FALSE(Files::CreateFolder(Path("plain")));
  EXPECT_FALSE(Files::CreateFolder(Path("plain/sub")));
}

TEST_F(FilesTest, ListMatchesThePatternInTheSystemsListingOrder) {
  for (int i = 0; i < 12; ++i) Touch(Path("Screenshot-" + std::to_string(i) + ".png"));
  // Near misses for "*.png": another letter case, a further suffix, and a name without the dot.
  for (const char* other : {"photo.jpg", "shot.PNG", "shot.png.tmp", "png"}) Touch(Path(other));
  // The folder's name matches the pattern, yet it must not be listed, and neither must the
  // matching file inside it.
  fs::create_directory(Path("folder.png"));
  Touch(Path("folder.png/inner.png"));

  std::vector<std::string> expected;
  for (const auto& name : ListingOrder(dir.path()))
    if (name.rfind("Screenshot-", 0) == 0) expected.push_back(Path(name));
  // Without this check, two empty lists would compare equal below.
  ASSERT_EQ(expected.size(), 12u);

  EXPECT_EQ(Files::List(dir.str(), "*.png"), expected);
  EXPECT_EQ(Files::List(dir.str() + "/", "*.png"), expected) << "a trailing separator adds no second one";
  EXPECT_EQ(Files::List(dir.str(), "*.jpg"), std::vector<std::string>{Path("photo.jpg")});
  EXPECT_TRUE(Files::List(Path("missing"), "*.png").empty());
}

// One batch, two failures: the files that cannot be written keep their old copies and say why,
// the others are replaced, and no temp file is left behind.
TEST_F(FilesTest, ABatchReplacesEachFileOnItsOwn) {
  Touch(Path("kept"), "old");
  Touch(Path("replaced"), "old");
  test::RecordedFileSystemCalls calls;  // the device fails the rename of one file
  // Returning 0 lets a call through. Only the destination path is matched, so the temp file,
  // synced under another path, gets as far as the rename.
  calls.fault = [&](const auto& call) { return call.path == Path("kept") ? EIO : 0; };
  std::vector<Files::Replacement> batch = {
      {Path("replaced"), "new"}, {Path("kept"), "new"}, {Path("fresh"), "first"}, {Path("missing/x"), "y"}};
  Files::ReplaceFiles(batch);
  EXPECT_TRUE(batch[0].succeeded && batch[2].succeeded);
  EXPECT_FALSE(batch[1].succeeded || batch[3].succeeded);
  EXPECT_EQ(batch[1].error, "cannot rename into " + Path("kept") + ": Input/output error");
  EXPECT_EQ(batch[1].errorNumber, EIO);
  EXPECT_EQ(batch[3].error, "cannot create " + Path("missing/x") + ": No such file or directory");
  EXPECT_EQ(Files::ReadText(Path("replaced")), "new");
  EXPECT_EQ(Files::ReadText(Path("kept")), "old");
  EXPECT_EQ(Files::ReadText(Path("fresh")), "first");
  EXPECT_EQ(ListingOrder(dir.path()).size(), 2u + 3u) << "no temp file may be left behind";
}

// The batch is synced together; a file whose sync fails keeps its old copy and says why, while
// the rest of the batch is still placed, each after its sync and before its folder's.
TEST_F(FilesTest, ABatchSyncedTogetherStillFailsTheFileWhoseSyncFailed) {
  Touch(Path("a"), "old");
  Touch(Path("b"), "old");
  test::RecordedFileSystemCalls calls;
  std::string failing;
  // The first file synced is the victim. Its path is remembered, so later calls on that path fail
  // too while the others pass.
  calls.fault = [&](const auto& call) {
    if (call.kind == test::RecordedFileSystemCalls::Kind::SyncFile && failing.empty()) failing = call.path;
    return call.path == failing ? EIO : 0;
  };
  std::vector<Files::Replacement> batch = {{Path("a"), "new a"}, {Path("b"), "new b"}, {Path("c"), "new c"}};
  Files::ReplaceFiles(batch);
  EXPECT_FALSE(batch[0].succeeded);
  EXPECT_EQ(batch[0].error, "cannot sync " + Path("a") + ": Input/output error");
  EXPECT_EQ(Files::ReadText(Path("a")), "old");
  EXPECT_TRUE(batch[1].succeeded && batch[2].succeeded);
  EXPECT_EQ(Files::ReadText(Path("b")), "new b");
  EXPECT_EQ(Files::ReadText(Path("c")), "new c");
  using Kind = test::RecordedFileSystemCalls::Kind;
  std::vector<Kind> kinds;
  for (const auto& call : calls.calls()) kinds.push_back(call.kind);
  // The failed sync is recorded as well, hence three; the two renames place b and c, and one
  // folder sync covers both because they share a folder. Content is synced before a rename makes
  // it visible, and the folder comes last so that the new names are durable too.
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::SyncFile, Kind::SyncFile, Kind::SyncFile, Kind::Rename,
                                      Kind::Rename, Kind::SyncFolder}));
  EXPECT_EQ(ListingOrder(dir.path()).size(), 2u + 3u) << "no temp file may be left behind";
}

}  // namespace
}  // namespace glendrow::platform
