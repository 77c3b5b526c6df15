// Two requests with one caching key in one download, as a feed with a bird listed twice gives:
// both are fetched at once, and whichever is answered last names the key's file. With another
// update time the earlier file is stale and must not stay in the cache for ever; with the same
// update time it stays, as it does for a key whose URL changed.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "content/APICaller.h"
#include "content/MediaDownloadQueue.h"
#include "platform/services/storage/PreferenceStore.h"
#include "support/ContentTestSupport.h"

namespace glendrow::content {
namespace {

namespace fs = std::filesystem;

TEST(DuplicateCachingKeysTest, TheEarlierFileOfAKeyGoesWhenItsUpdateTimeDiffers) {
  struct Case {
    std::string name;
    std::string firstTime, secondTime;
    bool firstFileStays;
  };
  for (const Case& c :
       std::vector<Case>{{"newer update time", "t1", "t2", false}, {"same update time", "t1", "t1", true}}) {
    SCOPED_TRACE(c.name);
    test::ContentFixture f;
    f.Serve("storage/7/a.jpg", "icon a");
    f.Serve("storage/8/b.jpg", "icon b");
    f.StartServer();
    APICaller& caller = f.StartApiCaller();
    const std::string a = APICaller::baseAddress() + "storage/7/a.jpg";
    const std::string b = APICaller::baseAddress() + "storage/8/b.jpg";
    std::vector<std::string> answers;
    for (const auto& [url, time] : {std::pair{a, c.firstTime}, {b, c.secondTime}})
      caller.RequestImage(
          url, [&](const std::string& path) { answers.push_back(path); }, "BIRD_5", time, 0);
    ASSERT_TRUE(f.StepUntil(
        [&] { return answers.size() == 2 && caller.imageDownloader()->waitingForDownloadsCount() == 0; }));
    f.engine.engine.Shutdown();  // the run ends: its saves, and what they let go, are done

    const std::string pathA = f.CachePath(MediaDownloadQueue::CacheName(a));
    const std::string pathB = f.CachePath(MediaDownloadQueue::CacheName(b));
    EXPECT_EQ(answers, (std::vector<std::string>{pathA, pathB}));
    std::set<std::string> cached;
    for (const auto& entry : fs::directory_iterator(f.persistent() / "caching"))
      cached.insert(entry.path().string());
    const std::set<std::string> expected =
        c.firstFileStays ? std::set<std::string>{pathA, pathB} : std::set<std::string>{pathB};
    EXPECT_EQ(cached, expected);
    platform::PreferenceStore saved(f.prefs.file());  // what reached the disk
    EXPECT_EQ(saved.GetString("CACHED_IMAGE_BIRD_5"), MediaDownloadQueue::CacheName(b));
    EXPECT_EQ(saved.GetString("UPDATED_IMAGE_BIRD_5"), c.secondTime);
    EXPECT_EQ(f.log.Count("Removing from cache " + pathA), c.firstFileStays ? 0 : 1);
  }
}

}  // namespace
}  // namespace glendrow::content
