// The image and audio queues against the content server on loopback, driven by real frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <set>

#include "content/APICaller.h"
#include "content/DataCaching.h"
#include "content/FrameBudget.h"
#include "content/StorageAddress.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/ContentTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/HeldSync.h"
#include "support/RecordedFileSystemCalls.h"

namespace glendrow::content {
namespace {

namespace fs = std::filesystem;
using platform::LogLevel;
using test::ContentFixture;
using test::ReadFile;
using test::WriteFile;

struct Answers {
  std::vector<std::string> paths;
  MediaCallback Record() {
    return [this](const std::string& path) { paths.push_back(path); };
  }
};

// The twins differ only in their entry point and key prefixes.
struct Twin {
  std::string name;
  void (APICaller::*request)(const std::string&, MediaCallback, const std::string&, const std::string&,
                             std::int64_t);
  std::string cachedKey;
  std::string updatedKey;
};
const Twin kImages{"images", &APICaller::RequestImage, "CACHED_IMAGE_", "UPDATED_IMAGE_"};
const Twin kAudio{"audio", &APICaller::RequestAudio, "CACHED_AUDIO_", "UPDATED_AUDIO_"};

std::string StorageUrl(const std::string& idAndFile) {
  return APICaller::baseAddress() + "storage/" + idAndFile;
}

std::string CacheName(const std::string& url) {
  std::string name = "/";
  for (char c : url)
    if (c != '/' && c != ':') name += c;
  return name;
}

std::vector<std::string> CountLines(const platform::LogCapture& log) {
  std::vector<std::string> lines;
  for (const auto& message : log.Messages(LogLevel::Information))
    if (message.starts_with(" Downloaded images count ")) lines.push_back(message);
  return lines;
}

class MediaQueueTest : public ::testing::Test {
 protected:
  explicit MediaQueueTest(platform::HttpSettings settings = {}) : f(settings) {
    f.Serve("storage/7/a.jpg", "photo a");
    f.Serve("storage/8/b.jpg", "photo b");
  }
  void Request(const Twin& twin, const std::string& url, Answers& answers, const std::string& key,
               const std::string& time, std::int64_t feedSize = 0) {
    (caller->*twin.request)(url, answers.Record(), key, time, feedSize);
  }
  // Every file in the cache folder: a torn or temporary file would show here.
  std::set<std::string> CachedFiles() const {
    std::set<std::string> files;
    for (const auto& entry : fs::directory_iterator(f.persistent() / "caching"))
      files.insert(entry.path().string());
    return files;
  }
  std::string PathOf(const std::string& url) const { return f.CachePath(CacheName(url)); }
  // Starts the server and the client and caches a.jpg once under `key`; returns its URL.
  std::string CacheOnce(Answers& answers, const std::string& key, const std::string& time) {
    f.StartServer();
    caller = &f.StartApiCaller();
    const std::string a = StorageUrl("7/a.jpg");
    Request(kImages, a, answers, key, time);
    EXPECT_TRUE(f.StepUntil([&] { return answers.paths.size() == 1; }));
    return a;
  }

  ContentFixture f;
  APICaller* caller = nullptr;
};

TEST_F(MediaQueueTest, AnswersInRequestOrderAndCountsEveryDeliveredFile) {
  f.StartServer();
  caller = &f.StartApiCaller();
  const std::string a = StorageUrl("7/a.jpg");
  const std::string b = StorageUrl("8/b.jpg");
  Answers answers;
  for (const Twin& twin : {kImages, kAudio}) {
    SCOPED_TRACE(twin.name);
    fs::remove_all(f.persistent() / "caching");
    answers.paths.clear();
    const int countBefore = caller->downloadedImagesCount;
    Request(twin, a, answers, "A", "t1");
    Request(twin, b, answers, "B", "t1");
    Request(twin, a, answers, "A_AGAIN", "t1");
    EXPECT_TRUE(answers.paths.empty()) << "the first file must be downloaded; the others wait";
    ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() >= 3; }));
    ASSERT_TRUE(f.StepUntilSaved([&](const platform::PreferenceStore& saved) {
      return saved.HasKey(twin.cachedKey + "A") && saved.HasKey(twin.cachedKey + "B");
    }));
    EXPECT_EQ(answers.paths, (std::vector<std::string>{PathOf(a), PathOf(b), PathOf(a)}));
    EXPECT_EQ(ReadFile(PathOf(a)), "photo a");
    EXPECT_EQ(ReadFile(PathOf(b)), "photo b");
    EXPECT_EQ(caller->downloadedImagesCount, countBefore + 3) << "the repeat is counted again";

    platform::PreferenceStore saved(f.prefs.file());  // what reached the disk
    EXPECT_EQ(saved.GetString(twin.cachedKey + "A"), CacheName(a));
    EXPECT_EQ(saved.GetString(twin.updatedKey + "A"), "t1");
    EXPECT_EQ(saved.GetString(twin.cachedKey + "B"), CacheName(b));
    EXPECT_FALSE(saved.HasKey(twin.cachedKey + "A_AGAIN")) << "a file served from the cache writes no keys";
  }
  EXPECT_EQ(CountLines(f.log),
            (std::vector<std::string>{" Downloaded images count 1", " Downloaded images count 2",
                                      " Downloaded images count 3", " Downloaded images count 4",
                                      " Downloaded images count 5", " Downloaded images count 6"}));
  EXPECT_EQ(caller->imageDownloader()->waitingForDownloadsCount(), 0);
  EXPECT_EQ(caller->audioDownloader()->waitingForDownloadsCount(), 0);

  // A fresh cache answers inside the call, with no server and no preference save.
  f.ServerDown();
  fs::remove(f.prefs.file());
  answers.paths.clear();
  Request(kImages, a, answers, "A", "t1");
  EXPECT_EQ(answers.paths, std::vector<std::string>{PathOf(a)});
  EXPECT_EQ(caller->downloadedImagesCount, 7);
  EXPECT_FALSE(fs::exists(f.prefs.file()));
  EXPECT_TRUE(f.log.Messages(LogLevel::Error).empty());
}

TEST_F(MediaQueueTest, AStaleFileIsReplacedOnlyOnceItsFreshCopyIsDurable) {
  Answers answers;
  const std::string a = CacheOnce(answers, "OBJECT_1_0", "2024-01-01");

  f.Serve("storage/7/a.jpg", "photo a, retouched");
  Request(kImages, a, answers, "OBJECT_1_0", "2024-02-02");
  EXPECT_EQ(ReadFile(PathOf(a)), "photo a") << "kept while the fresh copy is on its way";
  EXPECT_FALSE(f.log.Contains("Removing from cache "));
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 2; }));
  EXPECT_TRUE(f.log.Contains("Removing from cache " + PathOf(a)));
  EXPECT_EQ(answers.paths[1], PathOf(a));
  EXPECT_EQ(ReadFile(PathOf(a)), "photo a, retouched");
  EXPECT_EQ(f.prefs.GetString("UPDATED_IMAGE_OBJECT_1_0"), "2024-02-02");

  // The same key with a new URL and the same time: the old file stays, the keys move on.
  const std::string b = StorageUrl("8/b.jpg");
  Request(kImages, b, answers, "OBJECT_1_0", "2024-02-02");
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 3; }));
  EXPECT_EQ(answers.paths[2], PathOf(b));
  EXPECT_TRUE(fs::exists(PathOf(a)));
  EXPECT_EQ(f.prefs.GetString("CACHED_IMAGE_OBJECT_1_0"), CacheName(b));
  EXPECT_EQ(caller->downloadedImagesCount, 3);

  // A new time and a new URL: the old file goes once the keys naming the new one are saved.
  f.Serve("storage/9/c.jpg", "photo c");
  const std::string c = StorageUrl("9/c.jpg");
  Request(kImages, c, answers, "OBJECT_1_0", "2024-03-03");
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 4; }));
  EXPECT_EQ(answers.paths[3], PathOf(c));
  EXPECT_TRUE(f.StepUntil([&] { return !fs::exists(PathOf(b)); }));
  EXPECT_EQ(platform::PreferenceStore(f.prefs.file()).GetString("CACHED_IMAGE_OBJECT_1_0"), CacheName(c));
}

// The file a refresh leaves unnamed stays for as long as the save of the keys naming its successor
// is not durable (a crash then finds the old keys beside the old file), and goes once it is; a
// failed save keeps it until a later one holds those keys, at the latest the end of the run.
TEST_F(MediaQueueTest, AReplacedFileGoesOnlyOnceTheSaveThatDropsItIsDurable) {
  Answers answers;
  const std::string a = CacheOnce(answers, "OBJECT_1_0", "t1");
  const auto keyNames = [&](const std::string& url) {
    return [&, url](const platform::PreferenceStore& saved) {
      return saved.GetString("CACHED_IMAGE_OBJECT_1_0") == CacheName(url);
    };
  };
  ASSERT_TRUE(f.StepUntilSaved(keyNames(a)));
  const std::string b = StorageUrl("8/b.jpg");
  {
    test::RecordedFileSystemCalls calls;
    test::HeldSync held(calls, f.prefs.file().parent_path());
    Request(kImages, b, answers, "OBJECT_1_0", "t2");
    ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 2 && held.held(); }));
    f.engine.Steps(3);
    EXPECT_FALSE(held.expired()) << "the frames waited for the save";
    EXPECT_TRUE(fs::exists(PathOf(a))) << "deleted while the keys naming it were still the durable ones";
    EXPECT_TRUE(keyNames(a)(platform::PreferenceStore(f.prefs.file())));
    held.Release();
    ASSERT_TRUE(f.StepUntil([&] { return !fs::exists(PathOf(a)); }));
    EXPECT_TRUE(keyNames(b)(platform::PreferenceStore(f.prefs.file())));
  }

  f.Serve("storage/9/c.jpg", "photo c");
  const std::string c = StorageUrl("9/c.jpg");
  test::RecordedFileSystemCalls calls;
  calls.fault = [&](const auto& call) {
    const bool prefsSync = call.kind == test::RecordedFileSystemCalls::Kind::SyncFile &&
                           fs::path(call.path).parent_path() == f.prefs.file().parent_path();
    return prefsSync ? ENOSPC : 0;
  };
  Request(kImages, c, answers, "OBJECT_1_0", "t3");
  ASSERT_TRUE(f.StepUntil([&] { return f.log.Contains("Preferences not saved"); }));
  f.engine.Steps(3);
  EXPECT_TRUE(fs::exists(PathOf(b)));
  EXPECT_TRUE(keyNames(b)(platform::PreferenceStore(f.prefs.file())));
  calls.fault = nullptr;
  f.engine.engine.Shutdown();
  EXPECT_FALSE(fs::exists(PathOf(b))) << "the end of the run saves the keys and then deletes the file";
  EXPECT_TRUE(keyNames(c)(platform::PreferenceStore(f.prefs.file())));
}

// A refresh that cannot complete keeps the old copy and its keys, and answers with it.
struct RefreshFault {
  std::string name;
  bool serverDown;
  bool storageFails;
};

class MediaQueueRefreshTest : public MediaQueueTest, public ::testing::WithParamInterface<RefreshFault> {};

TEST_P(MediaQueueRefreshTest, AFailedRefreshKeepsAndServesTheOldCopy) {
  Answers answers;
  const std::string a = CacheOnce(answers, "OBJECT_1_0", "t1");

  f.Serve("storage/7/a.jpg", "photo a, retouched");
  if (GetParam().serverDown) f.ServerDown();
  // The fresh copy cannot be put in place: the device fails the rename.
  test::RecordedFileSystemCalls calls;
  if (GetParam().storageFails)
    calls.fault = [&](const auto& call) { return call.path == PathOf(a) ? EIO : 0; };
  Request(kImages, a, answers, "OBJECT_1_0", "t2");
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 2; }));
  EXPECT_EQ(answers.paths[1], PathOf(a));
  EXPECT_EQ(ReadFile(PathOf(a)), "photo a");
  EXPECT_EQ(caller->downloadedImagesCount, 2) << "the old copy counts as delivered";
  EXPECT_EQ(f.prefs.GetString("UPDATED_IMAGE_OBJECT_1_0"), "t1")
      << "still stale, so the next run tries again";
  EXPECT_FALSE(f.log.Contains("Removing from cache "));
  EXPECT_EQ(f.log.Messages(LogLevel::Error).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Faults, MediaQueueRefreshTest,
                         ::testing::Values(RefreshFault{"serverDown", true, false},
                                           RefreshFault{"storageFails", false, true}),
                         [](const auto& info) { return info.param.name; });

// Once a fresh copy found the storage full, later refreshes are not downloaded, and each still
// answers with the old copy it would replace.
TEST_F(MediaQueueTest, OnAFullStorageEveryRefreshKeepsItsOldCopy) {
  f.StartServer();
  caller = &f.StartApiCaller();
  const std::string a = StorageUrl("7/a.jpg"), b = StorageUrl("8/b.jpg");
  Answers answers;
  Request(kImages, a, answers, "A", "t1");
  Request(kImages, b, answers, "B", "t1");
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 2; }));
  for (const char* file : {"storage/7/a.jpg", "storage/8/b.jpg"}) f.Serve(file, std::string(64 * 1024, 'x'));
  test::FileSizeLimit limit(16 * 1024);
  ASSERT_TRUE(limit.set);
  Request(kImages, a, answers, "A", "t2");
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 3; }));
  Request(kImages, b, answers, "B", "t2");
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 4; }));
  EXPECT_EQ(answers.paths, (std::vector<std::string>{PathOf(a), PathOf(b), PathOf(a), PathOf(b)}));
  EXPECT_EQ(ReadFile(PathOf(b)), "photo b");
  EXPECT_FALSE(caller->storageProblem().empty());
}

// Keys say what was stored; a file that no longer matches them is fetched again, not served.
TEST_F(MediaQueueTest, ACachedFileCutShortOnDiskIsFetchedAgain) {
  Answers answers;
  const std::string a = CacheOnce(answers, "A", "t1");
  fs::resize_file(PathOf(a), 3);
  Request(kImages, a, answers, "A", "t1");
  EXPECT_EQ(answers.paths.size(), 1u) << "not served as it is";
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 2; }));
  EXPECT_EQ(answers.paths[1], PathOf(a));
  EXPECT_EQ(ReadFile(PathOf(a)), "photo a");
}

// A file without keys may be one a crash left before its keys were saved: it is fetched again,
// and served as it is only when the server cannot be reached. Either way it is counted.
TEST(MediaQueueRevalidationTest, ACachedFileWithoutKeysIsValidatedAgain) {
  for (bool serverUp : {false, true}) {
    SCOPED_TRACE(serverUp ? "server up" : "server down");
    ContentFixture g;
    g.Serve("storage/7/a.jpg", "photo a");
    g.StartServer();
    const std::string a = StorageUrl("7/a.jpg");
    if (!serverUp) g.ServerDown();
    APICaller& api = g.StartApiCaller();
    const std::string path = g.CachePath(CacheName(a));
    WriteFile(path, "kept from an earlier run");
    Answers answers;
    api.RequestAudio(a, answers.Record(), "OBJECT_AUDIO_1_lt", "t1");
    ASSERT_TRUE(g.StepUntil([&] { return answers.paths.size() == 1; }));
    EXPECT_EQ(answers.paths, std::vector<std::string>{path});
    EXPECT_EQ(api.downloadedImagesCount, 1);
    EXPECT_EQ(ReadFile(path), serverUp ? "photo a" : "kept from an earlier run");
    EXPECT_EQ(g.prefs.HasKey("CACHED_AUDIO_OBJECT_AUDIO_1_lt"), serverUp);
    EXPECT_EQ(g.prefs.HasKey("UPDATED_AUDIO_OBJECT_AUDIO_1_lt"), serverUp);
  }
}

TEST_F(MediaQueueTest, AnEmptyUrlGetsOneEmptyAnswerWithoutLogOrCount) {
  f.StartServer();
  caller = &f.StartApiCaller();
  Answers alone;
  Request(kImages, "", alone, "SEASON_1", "t1");
  EXPECT_EQ(alone.paths, std::vector<std::string>{""});
  EXPECT_TRUE(f.log.lines().empty());

  const std::string a = StorageUrl("7/a.jpg");
  const std::string b = StorageUrl("8/b.jpg");
  Answers queued;
  Request(kImages, a, queued, "A", "t1");
  Request(kImages, "", queued, "EMPTY", "t1");
  Request(kImages, b, queued, "B", "t1");
  ASSERT_TRUE(f.StepUntil([&] { return queued.paths.size() >= 3; }));
  f.engine.Steps(3);
  EXPECT_EQ(queued.paths, (std::vector<std::string>{PathOf(a), "", PathOf(b)}));
  EXPECT_EQ(caller->downloadedImagesCount, 2);
  EXPECT_EQ(f.log.lines().size(), 2u) << "only the two count lines";
  EXPECT_EQ(alone.paths.size(), 1u) << "the early answer is never repeated";
}

// Files behind a slow one are fetched meanwhile, yet nobody is answered before the slow one.
class MediaQueueAheadTest : public MediaQueueTest {
 protected:
  MediaQueueAheadTest() : MediaQueueTest({.stallSeconds = 1}) {
    f.Serve("storage/30/slow.jpg", "never sent");
  }
};

TEST_F(MediaQueueAheadTest, LaterFilesArriveDuringAStallAndAreAnsweredAfterIt) {
  f.StartServer({"--stall", "/storage/30/"});
  caller = &f.StartApiCaller();
  const std::string slow = StorageUrl("30/slow.jpg");
  const std::string a = StorageUrl("7/a.jpg");
  const std::string b = StorageUrl("8/b.jpg");
  Answers answers;
  Request(kImages, slow, answers, "SLOW", "t1");
  Request(kImages, a, answers, "A", "t1");
  Request(kImages, b, answers, "B", "t1");
  ASSERT_TRUE(f.StepUntil([&] { return fs::exists(PathOf(a)) && fs::exists(PathOf(b)); }));
  EXPECT_TRUE(answers.paths.empty()) << "answers wait for the stalled request";
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 3; }));
  EXPECT_EQ(answers.paths, (std::vector<std::string>{"", PathOf(a), PathOf(b)}));
  EXPECT_EQ(caller->downloadedImagesCount, 2);
}

// A transfer's place in the window is filled as its answer arrives, not at the next frame: with
// one file at a time and no frame run, the client alone fetches every file into its temp file.
TEST_F(MediaQueueTest, AFreedPlaceIsFilledAsTheAnswerArrivesWithoutAFrame) {
  struct FetchAheadOfOne {
    FetchAheadOfOne() { APICaller::SetFetchAhead(1); }
    ~FetchAheadOfOne() { APICaller::SetFetchAhead(before); }
    int before = APICaller::fetchAhead();
  } oneAtATime;
  f.Serve("storage/9/c.jpg", "photo c");
  f.StartServer();
  caller = &f.StartApiCaller();
  const std::vector<std::pair<std::string, std::string>> files = {{StorageUrl("7/a.jpg"), "photo a"},
                                                                  {StorageUrl("8/b.jpg"), "photo b"},
                                                                  {StorageUrl("9/c.jpg"), "photo c"}};
  Answers answers;
  for (const auto& [url, bytes] : files) Request(kImages, url, answers, url, "t1");
  // A body is in a temp file until its batch is synced, then under its own name.
  auto onDisk = [&] {
    std::set<std::string> bodies;
    for (const auto& entry : fs::directory_iterator(f.persistent() / "caching"))
      bodies.insert(ReadFile(entry.path()));
    return std::all_of(files.begin(), files.end(),
                       [&](const auto& file) { return bodies.contains(file.second); });
  };
  // Looked at once per pass: a file renamed while the folder is listed is missed by that pass.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  bool seen = false;
  while (!(seen = onDisk()) && std::chrono::steady_clock::now() < deadline) {
    f.http.Wait(0.01);
    f.http.Poll();
  }
  EXPECT_TRUE(seen);
  EXPECT_TRUE(answers.paths.empty()) << "answers and keys wait for the frames";
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() == 3; }));
  EXPECT_EQ(answers.paths, (std::vector<std::string>{PathOf(files[0].first), PathOf(files[1].first),
                                                     PathOf(files[2].first)}));
}

// Each failure gets one empty answer, an error line and no keys, and the next request goes on.
struct FailureCase {
  std::string name;
  std::string idAndFile;
  std::vector<std::string> serverFlags;
  platform::HttpSettings settings;
  std::string errorStart;
  std::int64_t feedSize = 0;
};

class MediaQueueFailureTest : public MediaQueueTest, public ::testing::WithParamInterface<FailureCase> {
 protected:
  MediaQueueFailureTest() : MediaQueueTest(GetParam().settings) {
    f.Serve("storage/20/cut.jpg", std::string(64 * 1024, 'c'));
    f.Serve("storage/30/slow.jpg", "never sent");
    f.Serve("storage/40/big.jpg", std::string(3 << 20, 'b'));
  }
};

TEST_P(MediaQueueFailureTest, GivesOneEmptyAnswerAndTheQueueGoesOn) {
  f.StartServer(GetParam().serverFlags);
  caller = &f.StartApiCaller();
  const std::string bad = StorageUrl(GetParam().idAndFile);
  const std::string a = StorageUrl("7/a.jpg");
  Answers answers;
  Request(kImages, bad, answers, "BAD", "t1", GetParam().feedSize);
  Request(kImages, a, answers, "A", "t1");
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() >= 2; }));
  f.engine.Steps(3);
  EXPECT_EQ(answers.paths, (std::vector<std::string>{"", PathOf(a)}));
  EXPECT_EQ(caller->downloadedImagesCount, 1);
  EXPECT_EQ(CachedFiles(), std::set<std::string>{PathOf(a)}) << "nothing torn, no temp file left";
  EXPECT_FALSE(f.prefs.HasKey("CACHED_IMAGE_BAD"));
  EXPECT_FALSE(f.prefs.HasKey("UPDATED_IMAGE_BAD"));
  const auto errors = f.log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with(GetParam().errorStart)) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MediaQueueFailureTest,
    ::testing::Values(
        FailureCase{"missing", "7/none.jpg", {}, {}, "HTTP/2 404"},
        FailureCase{"truncated", "20/cut.jpg", {"--truncate", "/storage/20/"}, {}, "HTTP/2 stream"},
        FailureCase{"stalled", "30/slow.jpg", {"--stall", "/storage/30/"}, {.stallSeconds = 1}, ""},
        FailureCase{"cutWithoutLength",
                    "20/cut.jpg",
                    {"--cut-short", "/storage/20/"},
                    {},
                    "Body of 32768 bytes",
                    65536},
        FailureCase{"overlong", "40/big.jpg", {}, {}, "body larger than 1048576 bytes", 1000},
        FailureCase{"endless",
                    "40/big.jpg",
                    {"--endless", "/storage/40/"},
                    {},
                    "body larger than 1048576 bytes",
                    1000}),
    [](const auto& info) { return info.param.name; });

// File names come from the feed: whatever they hold, nothing outside the cache folder is touched
// and every request is still answered once.
// File names are the storage's own; the request must reach exactly that file, while the cache name
// stays as it is formed from the address the stores give.
TEST_F(MediaQueueTest, FileNamesWithAnyCharacterAreFetchedUnderTheirOwnName) {
  const std::vector<std::string> names = {"white stork.jpg", "gandras ąžuolas.png", "50% off #1?.jpg",
                                          "a+b=c&d;e.jpg", "already%20encoded.jpg"};
  for (std::size_t i = 0; i < names.size(); ++i)
    f.Serve("storage/" + std::to_string(30 + i) + "/" + names[i], "file " + std::to_string(i));
  f.StartServer();
  caller = &f.StartApiCaller();
  Answers answers;
  std::vector<std::string> urls;
  for (std::size_t i = 0; i < names.size(); ++i) {
    urls.push_back(StorageUrl(std::to_string(30 + i) + "/" + names[i]));
    Request(kImages, urls.back(), answers, "N" + std::to_string(i), "t1");
  }
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() >= names.size(); }));
  for (std::size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(answers.paths[i], PathOf(urls[i]));
    EXPECT_EQ(ReadFile(PathOf(urls[i])), "file " + std::to_string(i));
  }
  EXPECT_EQ(StorageAddress::EncodeSegment("a b/c%d?é"), "a%20b%2Fc%25d%3F%C3%A9");
}

// Dropping "/" and ":" makes these two addresses one cache name; each must still get its own file.
TEST_F(MediaQueueTest, AddressesSharingACacheNameKeepTheirOwnFiles) {
  f.Serve("storage/1/1a.png", "the first file");
  f.Serve("storage/11/a.png", "the second, longer file");
  f.StartServer();
  caller = &f.StartApiCaller();
  const std::string first = StorageUrl("1/1a.png"), second = StorageUrl("11/a.png");
  ASSERT_EQ(CacheName(first), CacheName(second));
  // The same queue and across the two queues, which share the cache folder; each twice, the
  // second time from the cache.
  for (const Twin* other : {&kImages, &kAudio}) {
    SCOPED_TRACE(other->name);
    fs::remove_all(f.persistent() / "caching");
    Answers firstAnswers, secondAnswers;
    for (int round = 0; round < 2; ++round) {
      Request(kImages, first, firstAnswers, "FIRST", "t1");
      Request(*other, second, secondAnswers, "SECOND", "t1");
    }
    ASSERT_TRUE(f.StepUntil([&] { return firstAnswers.paths.size() + secondAnswers.paths.size() >= 4; }));
    ASSERT_EQ(firstAnswers.paths.size(), 2u);
    ASSERT_EQ(secondAnswers.paths.size(), 2u);
    for (const auto& path : firstAnswers.paths) EXPECT_EQ(ReadFile(path), "the first file");
    for (const auto& path : secondAnswers.paths) EXPECT_EQ(ReadFile(path), "the second, longer file");
    EXPECT_EQ(firstAnswers.paths[0], PathOf(first)) << "the first address keeps the name as formed";
  }
}

// Across runs too: the next run's client knows the name's file from its keys only. Its download
// of the second address fails, and it must not answer with the first address's file.
TEST_F(MediaQueueTest, AnAddressSharingACacheNameWithAnEarlierRunsFileNeverGetsThatFile) {
  f.Serve("storage/1/1a.png", "the first file");
  f.StartServer({"--fail", "/storage/11/=404"});
  caller = &f.StartApiCaller();
  const std::string first = StorageUrl("1/1a.png"), second = StorageUrl("11/a.png");
  Answers firstAnswers, secondAnswers;
  Request(kImages, first, firstAnswers, "FIRST", "t1");
  ASSERT_TRUE(f.StepUntil([&] { return firstAnswers.paths.size() == 1; }));

  // The next run: a new client, the same preferences and cache folder.
  platform::Destroy(&caller->gameObject());
  f.engine.Step(0.02);
  ASSERT_EQ(APICaller::Instance(), nullptr);
  f.engine.engine.scenes().LoadScene("Start");
  ASSERT_TRUE(f.StepUntil([&] { return APICaller::Instance() != nullptr; }));
  caller = APICaller::Instance();
  for (const Twin* twin : {&kImages, &kAudio}) Request(*twin, second, secondAnswers, "SECOND", "t1");
  Request(kImages, first, firstAnswers, "FIRST", "t1");
  ASSERT_TRUE(f.StepUntil([&] { return secondAnswers.paths.size() == 2 && firstAnswers.paths.size() == 2; }));
  EXPECT_EQ(secondAnswers.paths, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(firstAnswers.paths[1], PathOf(first));
  EXPECT_EQ(ReadFile(PathOf(first)), "the first file");
}

TEST_F(MediaQueueTest, HostileFileNamesStayInsideTheCacheFolder) {
  f.Serve("storage/7/..hidden.jpg", "dotted");
  f.StartServer();
  caller = &f.StartApiCaller();
  WriteFile(f.persistent() / "precious", "beside the cache");
  // A tampered key pointing out of the cache folder, with a time that makes it look stale.
  f.prefs.SetString("CACHED_IMAGE_TAMPERED", "/../precious");
  f.prefs.SetString("UPDATED_IMAGE_TAMPERED", "old");

  const std::string dotted = StorageUrl("7/..hidden.jpg");
  const std::string withNul = StorageUrl("7/a.jpg") + std::string(1, '\0') + "x";
  const std::string tooLong = StorageUrl("7/a.jpg?") + std::string(300, 'x');
  const std::string a = StorageUrl("7/a.jpg");
  Answers answers;
  Request(kImages, dotted, answers, "DOTTED", "t1");
  Request(kImages, withNul, answers, "NUL", "t1");
  Request(kImages, tooLong, answers, "LONG", "t1");
  Request(kImages, a, answers, "TAMPERED", "new");
  ASSERT_TRUE(f.StepUntil([&] { return answers.paths.size() >= 4; }));
  EXPECT_EQ(caller->downloadedImagesCount, 2);
  f.engine.engine.Shutdown();  // the run ends: its saves, and what they let go, are done
  EXPECT_EQ(answers.paths, (std::vector<std::string>{PathOf(dotted), "", "", PathOf(a)}));
  EXPECT_EQ(ReadFile(PathOf(dotted)), "dotted");
  EXPECT_EQ(ReadFile(f.persistent() / "precious"), "beside the cache");
  for (const auto& entry : fs::recursive_directory_iterator(f.root.path())) {
    if (!entry.is_regular_file() || entry.path().string().starts_with(f.served().string())) continue;
    EXPECT_TRUE(entry.path().parent_path() == f.persistent() / "caching" ||
                entry.path() == f.persistent() / "precious" || entry.path() == f.prefs.file())
        << entry.path();
  }
}

// Requests kFiles photos, each answer checked to come with its own file's keys and never before the
// file is whole, and returns once every file is whole under its name: all are ready in one frame.
struct ReadyBatch {
  std::vector<std::string> urls;
  std::vector<std::string> paths;
  int answeredThisFrame = 0;

  ReadyBatch(ContentFixture& f, APICaller*& caller, int kFiles, const std::function<void()>& onAnswer) {
    for (int i = 0; i < kFiles; ++i)
      f.Serve("storage/" + std::to_string(100 + i) + "/p.jpg", "photo " + std::to_string(i));
    f.StartServer();
    caller = &f.StartApiCaller();
    for (int i = 0; i < kFiles; ++i) urls.push_back(StorageUrl(std::to_string(100 + i) + "/p.jpg"));
    for (int i = 0; i < kFiles; ++i)
      caller->RequestImage(
          urls[i],
          [&f, this, i, kFiles, onAnswer](const std::string& path) {
            EXPECT_EQ(ReadFile(path), "photo " + std::to_string(i));
            EXPECT_EQ(f.prefs.GetString("CACHED_IMAGE_K" + std::to_string(i)), CacheName(urls[i]));
            if (i + 1 < kFiles) {
              EXPECT_FALSE(f.prefs.HasKey("CACHED_IMAGE_K" + std::to_string(i + 1)));
            }
            paths.push_back(path);
            ++answeredThisFrame;
            onAnswer();
          },
          "K" + std::to_string(i), "t1");
    auto allStored = [&] {
      return std::all_of(urls.begin(), urls.end(),
                         [&](const std::string& url) { return fs::exists(f.CachePath(CacheName(url))); });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!allStored() && std::chrono::steady_clock::now() < deadline) {
      f.http.Wait(0.01);
      f.http.Poll();
    }
    EXPECT_TRUE(allStored());
    answeredThisFrame = 0;
  }

  // Steps frames until every answer is in; the most answers one frame gave, and how many frames gave
  // exactly `full`.
  std::pair<int, int> StepAll(ContentFixture& f, int full) {
    int most = 0, fullFrames = 0;
    EXPECT_TRUE(f.StepUntil([&] {
      most = std::max(most, answeredThisFrame);
      fullFrames += answeredThisFrame == full;
      answeredThisFrame = 0;
      return paths.size() == urls.size();
    }));
    EXPECT_EQ(paths.size(), urls.size());
    for (std::size_t i = 0; i < paths.size() && i < urls.size(); ++i)
      EXPECT_EQ(paths[i], f.CachePath(CacheName(urls[i])));
    return {most, fullFrames};
  }
};

// Files made durable in one batch are answered over several frames, each frame's answers within
// the queue's share of it, on a clock that each answer moves on by its cost.
TEST_F(MediaQueueTest, ABatchOfReadyAnswersIsSpreadOverFramesWithinTheirShare) {
  constexpr int kFiles = 30;
  constexpr double kCostOfAnAnswer = 0.0008;  // off the share's multiples, so no rounding decides
  platform::ManualClock answerClock;
  struct ClockInstalled {
    explicit ClockInstalled(const platform::Clock& clock) { FrameBudget::SetClock(&clock); }
    ~ClockInstalled() { FrameBudget::SetClock(nullptr); }
  } installed(answerClock);
  ReadyBatch batch(f, caller, kFiles, [&] { answerClock.Advance(kCostOfAnAnswer); });
  const int perFrame = static_cast<int>(std::ceil(MediaDownloadQueue::kAnswerShare / kCostOfAnAnswer));
  const auto [most, fullFrames] = batch.StepAll(f, perFrame);
  EXPECT_LE(most, perFrame) << "answers past the frame's share";
  EXPECT_GT(fullFrames, 0) << "no frame used its whole share";
}

// On a script's stepped clock the share is a count, so a slow machine answers in the same frames as
// a fast one: answers that each take longer than the whole real-time share still come
// kAnswersPerSteppedFrame a frame.
TEST_F(MediaQueueTest, OnASteppedClockTheShareIsACountNotRealTime) {
  constexpr int kPerFrame = static_cast<int>(MediaDownloadQueue::kAnswersPerSteppedFrame);
  const auto slowerThanTheShare = std::chrono::duration<double>(MediaDownloadQueue::kAnswerShare * 1.1);
  ReadyBatch batch(f, caller, kPerFrame + 6, [&] {
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < slowerThanTheShare) {
    }
  });
  const auto [most, fullFrames] = batch.StepAll(f, kPerFrame);
  EXPECT_EQ(most, kPerFrame);
  EXPECT_EQ(fullFrames, 1);
}

}  // namespace
}  // namespace glendrow::content
