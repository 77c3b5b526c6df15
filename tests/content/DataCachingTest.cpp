// The response cache on a real temp folder.

#include "content/DataCaching.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/engine/Log.h"
#include "platform/services/storage/Files.h"
#include "support/ContentTestSupport.h"
#include "support/TempDir.h"

namespace glendrow::content {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// Runs the shared response cache against real files below a temp folder and checks the outcome
// both through the cache's own calls and by reading the disk. The argument type selects the form:
// byte vectors, made by the helper below, are stored under the mapped path itself, while strings
// go to that path with ".json" added. The fixture installs the file service before a test body
// runs, so each cache call resolves against this test's folders.
std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Every file below a folder with its content.
std::map<std::string, std::string> Tree(const fs::path& folder) {
  // Keys are full paths, so two snapshots are equal only when the same regular files hold the same
  // content. Folders are not recorded, so a new empty folder would go unnoticed.
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) files[entry.path().string()] = ReadFile(entry.path());
  return files;
}

class DataCachingTest : public ::testing::Test {
 protected:
  DataCachingTest() {
    fs::create_directories(P());
    platform::Files::SetInstance(&files);
  }
  std::string P() const { return (root.path() / "persistent").string(); }
  std::string B() const { return (root.path() / "assets").string() + "/"; }

  // Must stay ahead of files, whose initialiser calls P() and B(), and both read root.
  test::TempDir root;
  platform::LogCapture log;
  platform::Files files{P(), B()};
  DataCaching& cache = DataCaching::Instance();
};

TEST_F(DataCachingTest, NamesMapToPathsByPlainConcatenation) {
  struct Case {
    std::string name;
    std::string bytesPath;
    std::string textPath;
  };
  // The name is joined straight onto P + "/caching", so its first character decides the place:
  // "birds" becomes the file cachingbirds beside the folder, while a leading slash puts the file
  // inside it.
  const Case cases[] = {
      {"birds", P() + "/cachingbirds", P() + "/cachingbirds.json"},
      {"conventional-signs", P() + "/cachingconventional-signs", P() + "/cachingconventional-signs.json"},
      {"/127.0.0.18080storage7a.jpg", P() + "/caching/127.0.0.18080storage7a.jpg",
       P() + "/caching/127.0.0.18080storage7a.jpg.json"},
  };
  fs::remove_all(P() + "/caching");  // the folder step makes it again when needed
  for (const auto& c : cases) {
    EXPECT_EQ(cache.GetCachedFilePath(c.name), c.bytesPath) << c.name;
    EXPECT_FALSE(cache.DoesDataExists(c.name)) << c.name;

    ASSERT_TRUE(cache.AddToCache(c.name, std::string("text of ") + c.name)) << c.name;
    EXPECT_EQ(ReadFile(c.textPath), "text of " + c.name);
    EXPECT_FALSE(cache.DoesDataExists(c.name)) << "the existence test never appends .json: " << c.name;
    EXPECT_EQ(cache.GetDataFromCache(c.name), "text of " + c.name);

    // The length is given because the text holds a NUL: five letters, the NUL and two letters make
    // 8. Without it the view would end after "bytes" and the test could not show that binary
    // content survives.
    ASSERT_TRUE(cache.AddToCache(c.name, Bytes(std::string_view("bytes\0of", 8)))) << c.name;
    EXPECT_EQ(ReadFile(c.bytesPath), std::string("bytes\0of", 8));
    EXPECT_TRUE(cache.DoesDataExists(c.name)) << c.name;
    EXPECT_EQ(cache.GetDataFromCache(c.name), "text of " + c.name) << "text reads never see the byte form";

    // The text file already holds "text of ..." here, so a size of 0 also shows that a write
    // replaces the old content.
    ASSERT_TRUE(cache.AddToCache(c.name, std::string())) << "an empty body is written too";
    EXPECT_TRUE(fs::exists(c.textPath));
    EXPECT_EQ(fs::file_size(c.textPath), 0u);
  }
  EXPECT_TRUE(log.Messages(platform::LogLevel::Error).empty());
}

TEST_F(DataCachingTest, TextReadsFallBackToTheAssetFolderThenToEmptyText) {
  WriteFile(B() + "routes.json", "bundled routes");
  EXPECT_EQ(cache.GetDataFromCache("routes"), "bundled routes");
  ASSERT_TRUE(cache.AddToCache("routes", std::string("fetched routes")));
  EXPECT_EQ(cache.GetDataFromCache("routes"), "fetched routes") << "the cached copy comes first";
  // Neither folder has gamemaps.json, and the answer is the same empty text that a cached empty
  // body would give.
  EXPECT_EQ(cache.GetDataFromCache("gamemaps"), "");
  EXPECT_TRUE(log.lines().empty()) << "a missing file is not an error";
}

TEST_F(DataCachingTest, RemovesOnlyFiles) {
  ASSERT_TRUE(cache.AddToCache("/photo.jpg", Bytes("jpeg")));
  EXPECT_TRUE(cache.RemoveFromCache("/photo.jpg"));
  EXPECT_FALSE(cache.DoesDataExists("/photo.jpg"));
  EXPECT_TRUE(cache.RemoveFromCache("/photo.jpg")) << "a missing file counts as removed";
  // This is exactly the path that the name "/folder" maps to, so the removal below meets a
  // directory where it expects a file.
  fs::create_directories(P() + "/caching/folder");
  cache.RemoveFromCache("/folder");
  EXPECT_TRUE(fs::is_directory(P() + "/caching/folder"));
}

// Media names come from the content feed; whatever they hold, the cache touches nothing outside
// P and P/caching.
TEST_F(DataCachingTest, HostileNamesNeverReachOutsideTheCacheFolders) {
  // Targets for the climbing names: P is root/persistent, so P/caching/../../escape resolves to
  // root/escape, and P/caching/../precious to P/precious. The .json twins do the same for the text
  // form.
  WriteFile(root.path() / "escape", "outside P");
  WriteFile(root.path() / "escape.json", "outside P");
  WriteFile(P() + "/precious", "beside the cache");
  WriteFile(P() + "/precious.json", "beside the cache");
  const auto before = Tree(root.path());
  const std::string refused[] = {
      "/..",
      "/.",
      "/",
      "",
      "/../precious",
      "/../../escape",
      "../escape",
      "/a/b",
      "x/../../escape",
      "/../..",
      std::string("/a\0b", 4),
      std::string("birds\0", 6),
  };
  for (const auto& name : refused) {
    // Cleared for each name, so that the refusal found below was logged for this name and not an
    // earlier one.
    log.Clear();
    // The search starts at 1 because a leading slash is legal. With ".json" added, "/" becomes
    // caching/.json and "" becomes caching.json, both harmless. A later slash still leads through
    // another folder, and a NUL would cut the path short before the ending in calls that take C
    // strings.
    const bool textStays = name.find('/', 1) == std::string::npos && name.find('\0') == std::string::npos;
    EXPECT_FALSE(cache.AddToCache(name, Bytes("evil"))) << name;
    EXPECT_FALSE(cache.DoesDataExists(name)) << name;
    EXPECT_FALSE(cache.RemoveFromCache(name)) << name;
    EXPECT_TRUE(log.Contains("Refused cache name")) << name;
    if (textStays) continue;  // "/.." + ".json" is a plain file inside the folder
    EXPECT_FALSE(cache.AddToCache(name, std::string("evil"))) << name;
    EXPECT_EQ(cache.GetDataFromCache(name), "") << name;
  }
  EXPECT_EQ(Tree(root.path()), before) << "nothing outside was written or deleted";

  ASSERT_TRUE(cache.AddToCache("/..name", Bytes("inside")))
      << "a name that only starts with dots stays inside";
  EXPECT_EQ(ReadFile(P() + "/caching/..name"), "inside");

  log.Clear();
  // The name has no dots, inner slash or NUL, so it passes the name check and fails only at the
  // write, with a different log line. Common file systems allow 255 bytes in one name, and this
  // one has 300.
  const std::string tooLong = "/" + std::string(300, 'x');
  EXPECT_FALSE(cache.AddToCache(tooLong, Bytes("long"))) << "the file system refuses the name";
  EXPECT_FALSE(cache.DoesDataExists(tooLong));
  EXPECT_TRUE(log.Contains("Cannot write cache file"));
}

}  // namespace
}  // namespace glendrow::content
