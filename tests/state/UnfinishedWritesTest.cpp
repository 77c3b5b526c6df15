/*
 * Plants leftovers of earlier runs in four folders, runs one sweep and checks that just the temp
 * files named for each folder are gone. The table of cases drives both halves: it creates the
 * files before the sweep and gives the names that must remain after it.
 */
#include "state/UnfinishedWrites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "platform/services/storage/Files.h"
#include "support/TempDir.h"

namespace glendrow::state {
namespace {

namespace fs = std::filesystem;

// Looks at one level and at regular files only. The folders are nested, so without that filter
// "files" and "Pictures" would show up among the names in the data folder.
std::vector<std::string> NamesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Each folder a start sweeps, with what earlier runs left there: only the app's temp names of
// each folder go, every other file stays.
TEST(UnfinishedWritesTest, AStartSweepsEachFolderOfItsOwnTempNamesOnly) {
  test::TempDir dir;
  const fs::path data = dir.path(), photos = data / "files", cache = photos / "caching",
                 album = data / "Pictures" / "Glendrow";
  struct Case {
    fs::path folder;
    std::vector<std::string> swept, kept;
  };
  // What counts as a temp name depends on the folder: "cachingbirds.json.tmp" goes from the photo
  // folder, but a ".json.tmp" name in the cache and "notes.tmp" in the data folder stay.
  const std::vector<Case> cases = {
      {data,
       {".gw-saving-Ab12Cd", "preferences.json.tmp"},
       {"preferences.json", "preferences.json.corrupt-20260101-000000", "notes.tmp"}},
      {photos,
       {".gw-saving-x9Y8z7", "Screenshot07-05-2021-14-03-09.png.tmp",
        "Screenshot07-05-2021-14-03-09.png.part", "cachingbirds.json.tmp"},
       {"Screenshot07-05-2021-14-03-09.png", "cachingbirds.json", "shared.png"}},
      {cache, {".gw-saving-000000"}, {"http127.0.0.1storage7a.jpg", "http127.0.0.1storage8b.json.tmp"}},
      {album,
       {".gw-saving-qwerty", "Screenshot01-01-2030-00-00-00.png.tmp"},
       {"gw_Screenshot07-05-2021-14-03-09.png"}},
  };
  const auto runStart = fs::file_time_type::clock::now();
  for (const Case& c : cases) {
    fs::create_directories(c.folder);
    for (const auto* names : {&c.swept, &c.kept})
      for (const std::string& name : *names) {
        std::ofstream(c.folder / name) << "bytes";
        // Dated an hour before runStart, which the sweep is given, so by their times these files
        // belong to an earlier run.
        fs::last_write_time(c.folder / name, runStart - std::chrono::hours(1));
      }
  }
  // The sweep is passed only the data and album folders. The photo folder is known through this
  // instance, so it must be set first.
  platform::Files files(photos.string(), "");
  platform::Files::SetInstance(&files);
  int planted = 0;
  for (const Case& c : cases) planted += int(c.swept.size());
  // The sweep returns how many files it removed, here 2 + 4 + 1 + 2 = 9. Nested folders must not
  // make a file count twice.
  EXPECT_EQ(UnfinishedWrites::Sweep(data, album, runStart), planted);
  platform::Files::SetInstance(nullptr);
  for (const Case& c : cases) {
    std::vector<std::string> kept = c.kept;
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(NamesIn(c.folder), kept) << c.folder;
  }
}

}  // namespace
}  // namespace glendrow::state
