#include "platform/services/storage/DurableFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>

#include "platform/services/storage/Files.h"
#include "platform/services/storage/TempFile.h"
#include "support/FileSizeLimit.h"
#include "support/RecordedFileSystemCalls.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

namespace fs = std::filesystem;
using Kind = test::RecordedFileSystemCalls::Kind;

std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

class DurableFileTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  fs::path Path(const std::string& name) const { return dir.path() / name; }
};

// The order is what makes the write last: data on the disk before the name points at it, and
// the name on the disk before the write counts as done.
TEST_F(DurableFileTest, EachWriteSyncsTheTempFileRenamesItThenSyncsTheFolder) {
  Write(Path("taken.png"), "earlier");
  struct Case {
    const char* what;
    std::function<DurableFile::Result()> write;
    std::vector<fs::path> renames;  // the names tried, the last one taken
  };
  for (const Case& c :
       std::vector<Case>{{"replace",
                          [&] { return DurableFile::Replace(Path("preferences.json"), "{}"); },
                          {Path("preferences.json")}},
                         {"save new",
                          [&] { return DurableFile::SaveNew(Path("taken.png"), "copy"); },
                          {Path("taken.png"), Path("taken-2.png")}}}) {
    SCOPED_TRACE(c.what);
    test::RecordedFileSystemCalls calls;
    const DurableFile::Result result = c.write();
    ASSERT_TRUE(result.succeeded) << result.error;
    EXPECT_EQ(result.written, c.renames.back());
    const auto seen = calls.calls();
    ASSERT_EQ(seen.size(), c.renames.size() + 2);
    EXPECT_EQ(seen.front().kind, Kind::SyncFile);
    EXPECT_EQ(fs::path(seen.front().path).parent_path(), dir.path())
        << "the temp file lies beside its target";
    EXPECT_TRUE(fs::path(seen.front().path).filename().string().starts_with(TempFile::kPrefix));
    for (std::size_t i = 0; i < c.renames.size(); ++i) {
      EXPECT_EQ(seen[i + 1].kind, Kind::Rename);
      EXPECT_EQ(seen[i + 1].from, seen.front().path) << "the file synced is the one renamed";
      EXPECT_EQ(fs::path(seen[i + 1].path), c.renames[i]);
    }
    EXPECT_EQ(seen.back().kind, Kind::SyncFolder);
    EXPECT_EQ(fs::path(seen.back().path), dir.path());
  }
  EXPECT_EQ(Files::ReadText(Path("taken.png").string()), "earlier") << "SaveNew never replaces";
  EXPECT_EQ(Files::ReadText(Path("taken-2.png").string()), "copy");
  EXPECT_EQ(NamesIn(dir.path()), (std::vector<std::string>{"preferences.json", "taken-2.png", "taken.png"}));
}

// A failure at any step leaves the old file whole, no temp file, and one reason to log.
TEST_F(DurableFileTest, AFailureAtAnyStepKeepsTheOldFileAndSaysWhy) {
  struct Case {
    const char* what;
    Kind failing;
    int error;
    std::string reason;
  };
  for (const Case& c : std::vector<Case>{{"sync", Kind::SyncFile, ENOSPC, "cannot sync"},
                                         {"rename", Kind::Rename, EIO, "cannot rename into"},
                                         {"folder sync", Kind::SyncFolder, EIO, "cannot sync folder"}}) {
    SCOPED_TRACE(c.what);
    Write(Path("cachingbirds.json"), "old feed");
    test::RecordedFileSystemCalls calls;
    calls.fault = [&](const test::RecordedFileSystemCalls::Call& call) {
      return call.kind == c.failing ? c.error : 0;
    };
    const DurableFile::Result result = DurableFile::Replace(Path("cachingbirds.json"), "new feed");
    EXPECT_FALSE(result.succeeded);
    EXPECT_EQ(result.errorNumber, c.error);
    EXPECT_TRUE(result.error.starts_with(c.reason)) << result.error;
    EXPECT_TRUE(result.error.ends_with(std::strerror(c.error))) << result.error;
    EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"cachingbirds.json"});
    // A folder sync that fails comes after the rename: the new file is whole, only its lasting is unsure.
    EXPECT_EQ(Files::ReadText(Path("cachingbirds.json").string()),
              c.failing == Kind::SyncFolder ? "new feed" : "old feed");
  }
}

// A file size cap fails the write part-way, as a full disk does: the part written never shows.
TEST_F(DurableFileTest, AWriteCutShortByTheDiskLeavesNothingUnderAnyName) {
  Write(Path("Screenshot01-01-2030-00-00-00.png"), "whole old photo");
  const std::string big(64 * 1024, 'p');
  DurableFile::Result replaced, saved;
  {
    test::FileSizeLimit limit(4096);
    ASSERT_TRUE(limit.set);
    replaced = DurableFile::Replace(Path("Screenshot01-01-2030-00-00-00.png"), big);
    saved = DurableFile::SaveNew(Path("gw_copy.png"), big);
  }
  for (const DurableFile::Result* r : {&replaced, &saved}) {
    EXPECT_FALSE(r->succeeded);
    EXPECT_EQ(r->errorNumber, EFBIG);
    EXPECT_TRUE(r->error.starts_with("cannot write ")) << r->error;
    EXPECT_TRUE(r->error.ends_with(": File too large")) << r->error;
  }
  EXPECT_EQ(NamesIn(dir.path()), std::vector<std::string>{"Screenshot01-01-2030-00-00-00.png"});
  EXPECT_EQ(Files::ReadText(Path("Screenshot01-01-2030-00-00-00.png").string()), "whole old photo");
}

TEST_F(DurableFileTest, WritesIntoAMissingFolderFailToCreateTheTempFile) {
  const DurableFile::Result result = DurableFile::Replace(Path("missing/preferences.json"), "{}");
  EXPECT_FALSE(result.succeeded);
  EXPECT_EQ(result.error,
            "cannot create " + Path("missing/preferences.json").string() + ": No such file or directory");
}

// Only the app's own temp names, and only those from before the run: a file of any other name,
// a folder, or a temp file a write of this run is still filling stays.
TEST_F(DurableFileTest, SweepRemovesOnlyEarlierTempFilesOfTheAppsNaming) {
  const auto runStart = fs::file_time_type::clock::now();
  const auto before = runStart - std::chrono::minutes(5);
  struct Case {
    std::string name;
    bool earlier;
    bool swept;
  };
  const std::vector<Case> cases = {
      {".gw-saving-a1B2c3", true, true},
      {".gw-saving-zzzzzz", false, false},  // a write of this run
      {"Screenshot07-05-2021-14-03-09.png.tmp", true, true},
      {"Screenshot07-05-2021-14-03-09.png.part", true, true},
      {"Screenshot07-05-2021-14-03-09.png", true, false},
      {"preferences.json", true, false},
      {"preferences.json.corrupt-20260101-000000", true, false},
      {"notes.tmp", true, false},
      {"gw-saving-not-hidden", true, false},
      {"x.gw-saving-", true, false},
  };
  for (const Case& c : cases) {
    Write(Path(c.name), "bytes");
    fs::last_write_time(Path(c.name), c.earlier ? before : runStart + std::chrono::seconds(1));
  }
  fs::create_directory(Path(".gw-saving-folder"));
  fs::last_write_time(Path(".gw-saving-folder"), before);
  fs::create_symlink(Path("preferences.json"), Path(".gw-saving-link"));  // what it points at is no temp file
  const std::vector<std::string_view> earlierNames = {"Screenshot*.png.tmp", "Screenshot*.png.part"};
  EXPECT_EQ(DurableFile::SweepLeftovers(dir.path(), runStart, earlierNames), 3);
  std::vector<std::string> kept = {".gw-saving-folder", ".gw-saving-link"};
  for (const Case& c : cases)
    if (!c.swept) kept.push_back(c.name);
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(NamesIn(dir.path()), kept);
  EXPECT_EQ(DurableFile::SweepLeftovers(Path("missing"), runStart), 0);
}

}  // namespace
}  // namespace glendrow::platform
