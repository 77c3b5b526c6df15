// The feed client against the content server on loopback, driven by real engine frames.

#include "content/APICaller.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>

#include "platform/engine/Engine.h"
#include "support/ContentTestSupport.h"
#include "support/HeldSync.h"
#include "support/RecordedFileSystemCalls.h"

namespace glendrow::content {
namespace {

namespace fs = std::filesystem;
using platform::LogLevel;
using test::ContentFixture;
using test::ReadFile;
using test::WriteFile;

const std::string kEndpoints[] = {"birds", "routes", "conventional-signs", "gamemaps"};

struct FeedResult {
  int calls = 0;
  std::string data;
  bool error = false;
  APICaller::ResultCallback Record() {
    return [this](const std::string& d, bool e) {
      ++calls;
      data = d;
      error = e;
    };
  }
};

std::string FeedCache(const ContentFixture& f, const std::string& endpoint) {
  return (f.persistent() / ("caching" + endpoint + ".json")).string();
}

// What a plain fetch of url gets, to compare with what the client reports and logs.
struct Probe {
  std::string error;
  std::string body;
};
Probe PlainFetch(const std::string& url) {
  platform::CurlHttp probe;
  auto request = probe.Get(url);
  while (!request->isDone()) probe.Poll();
  return {request->error(), request->text()};
}

// Fetches every feed at once and steps until each callback has come, plus a little more so that
// any cache writes are done.
std::map<std::string, FeedResult> FetchAll(ContentFixture& f, APICaller& caller) {
  std::map<std::string, FeedResult> results;
  for (const auto& endpoint : kEndpoints) caller.Get(endpoint, results[endpoint].Record(), endpoint);
  EXPECT_TRUE(f.StepUntil([&] {
    return std::all_of(results.begin(), results.end(), [](const auto& r) { return r.second.calls > 0; });
  }));
  f.engine.Steps(3);
  return results;
}

TEST(APICallerTest, FirstRunWithTheServerDownReportsErrorsAndCachesNothing) {
  ContentFixture f;
  f.ServerDown();
  APICaller& caller = f.StartApiCaller();
  auto results = FetchAll(f, caller);
  const auto errors = f.log.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), std::size(kEndpoints));
  for (const auto& endpoint : kEndpoints) {
    EXPECT_EQ(results[endpoint].calls, 1) << endpoint;
    EXPECT_TRUE(results[endpoint].error) << endpoint;
    EXPECT_EQ(results[endpoint].data, "") << endpoint;
    EXPECT_FALSE(fs::exists(FeedCache(f, endpoint))) << endpoint;
    const std::string tail = "  on url: " + APICaller::apiUrl() + endpoint;  // error text, " ", empty body
    EXPECT_EQ(std::count_if(
                  errors.begin(), errors.end(),
                  [&](const std::string& line) { return line.size() > tail.size() && line.ends_with(tail); }),
              1)
        << endpoint;
  }
}

TEST(APICallerTest, FetchedFeedsAreCachedInTheDataFolderAndServeLaterFailures) {
  ContentFixture f;
  for (const auto& endpoint : kEndpoints)
    f.Serve("api/v1/" + endpoint + ".json", R"({"data":[")" + endpoint + R"("]})");
  f.StartServer();
  APICaller& caller = f.StartApiCaller();
  auto fresh = FetchAll(f, caller);
  const auto body = [](const std::string& endpoint) { return R"({"data":[")" + endpoint + R"("]})"; };
  // The writes are made off the main thread; feed caches lie directly in the data folder.
  EXPECT_TRUE(f.StepUntil([&] {
    return std::all_of(std::begin(kEndpoints), std::end(kEndpoints), [&](const std::string& endpoint) {
      return ReadFile(FeedCache(f, endpoint)) == body(endpoint);
    });
  }));
  for (const auto& endpoint : kEndpoints) {
    EXPECT_EQ(fresh[endpoint].calls, 1);
    EXPECT_FALSE(fresh[endpoint].error) << endpoint;
    EXPECT_EQ(fresh[endpoint].data, body(endpoint));
  }
  EXPECT_TRUE(!fs::exists(f.persistent() / "caching") || fs::is_empty(f.persistent() / "caching"));
  EXPECT_TRUE(f.log.lines().empty());

  // A later run, with the same data folder, while the server is gone.
  f.ServerDown();
  f.engine.engine.Shutdown();
  auto cached = FetchAll(f, f.StartApiCaller());
  for (const auto& endpoint : kEndpoints) {
    EXPECT_EQ(cached[endpoint].calls, 1);
    EXPECT_FALSE(cached[endpoint].error) << "a cached body looks like a fresh one: " << endpoint;
    EXPECT_EQ(cached[endpoint].data, fresh[endpoint].data);
    EXPECT_TRUE(f.log.Contains(" on url: " + APICaller::apiUrl() + endpoint))
        << "the failure is still logged";
  }
}

TEST(APICallerTest, ErrorStatusesAreLoggedAndNeverOverwriteTheCache) {
  ContentFixture f;
  f.StartServer({"--fail", "/api/v1/=503"});
  WriteFile(FeedCache(f, "birds"), "old birds");
  APICaller& caller = f.StartApiCaller();
  auto results = FetchAll(f, caller);
  EXPECT_EQ(results["birds"].data, "old birds");
  EXPECT_FALSE(results["birds"].error);
  EXPECT_EQ(ReadFile(FeedCache(f, "birds")), "old birds");

  const std::string routesUrl = APICaller::apiUrl() + "routes";
  const Probe probe = PlainFetch(routesUrl);
  EXPECT_TRUE(probe.error.starts_with("HTTP/2 503")) << probe.error;
  EXPECT_TRUE(results["routes"].error);
  EXPECT_EQ(results["routes"].data, probe.body) << "the callback gets the error body";
  EXPECT_FALSE(fs::exists(FeedCache(f, "routes")));
  EXPECT_EQ(f.log.Count(probe.error + " " + probe.body + " on url: " + routesUrl), 1);
}

TEST(APICallerTest, AnEmptyBodyIsCachedAsAnEmptyFileThatLaterFailuresIgnore) {
  ContentFixture f;
  f.Serve("api/v1/birds.json", "");
  f.StartServer();
  APICaller& caller = f.StartApiCaller();
  FeedResult fresh;
  caller.Get("birds", fresh.Record(), "birds");
  ASSERT_TRUE(f.StepUntil([&] { return fresh.calls > 0; }));
  EXPECT_FALSE(fresh.error);
  ASSERT_TRUE(f.StepUntil([&] { return fs::exists(FeedCache(f, "birds")); }));
  EXPECT_EQ(fs::file_size(FeedCache(f, "birds")), 0u);

  f.ServerDown();
  FeedResult later;
  caller.Get("birds", later.Record(), "birds");
  ASSERT_TRUE(f.StepUntil([&] { return later.calls > 0; }));
  EXPECT_TRUE(later.error) << "an empty cached body counts as none";
  EXPECT_EQ(later.calls, 1);
}

TEST(APICallerTest, TheCacheWriteBeginsATenthOfASecondAfterTheCallback) {
  ContentFixture f;
  f.Serve("api/v1/birds.json", "new birds");
  f.StartServer();
  WriteFile(FeedCache(f, "birds"), "old birds");
  APICaller& caller = f.StartApiCaller();
  std::string cachedAtCallback;
  FeedResult result;
  caller.Get(
      "birds",
      [&](const std::string& data, bool error) {
        cachedAtCallback = ReadFile(FeedCache(f, "birds"));
        result.Record()(data, error);
      },
      "birds");
  // Frames of exactly representable lengths, so the 0.1 s boundary falls between two frames.
  ASSERT_TRUE(f.StepUntil([&] { return result.calls > 0; }, 1.0 / 64));
  EXPECT_EQ(result.data, "new birds");
  EXPECT_EQ(cachedAtCallback, "old birds");
  f.engine.Step(1.0 / 16);
  EXPECT_EQ(ReadFile(FeedCache(f, "birds")), "old birds") << "not yet: only 0.0625 s have passed";
  f.engine.Step(1.0 / 16);
  // Begun now, on the writer's thread: the frames go on while it is written and synced.
  EXPECT_TRUE(f.StepUntil([&] { return ReadFile(FeedCache(f, "birds")) == "new birds"; }));
}

// A feed body is written and synced on the writer's thread: the frames go on while it is.
TEST(APICallerTest, TheFramesGoOnWhileAFeedBodyIsWritten) {
  ContentFixture f;
  f.Serve("api/v1/routes.json", std::string(3 << 20, 'r'));
  f.StartServer();
  WriteFile(FeedCache(f, "routes"), "old routes");
  APICaller& caller = f.StartApiCaller();
  FeedResult result;
  test::RecordedFileSystemCalls calls;
  test::HeldSync held(calls, f.persistent());
  caller.Get("routes", result.Record(), "routes");
  ASSERT_TRUE(f.StepUntil([&] { return held.held(); }));
  f.engine.Steps(3);
  EXPECT_FALSE(held.expired()) << "a frame waited for the write";
  EXPECT_TRUE(ReadFile(FeedCache(f, "routes")) == "old routes") << "the new body is not in place yet";
  held.Release();
  EXPECT_TRUE(f.StepUntil([&] { return fs::file_size(FeedCache(f, "routes")) == result.data.size(); }));
  f.engine.engine.Shutdown();  // the writer's thread ends before the recorded calls go
}

// Telling whether a body is the feed parses all of it: that is done off the frames, which go on
// meanwhile, and the answer follows once it is known.
TEST(APICallerTest, TheFramesGoOnWhileABodyIsToldToBeTheFeed) {
  ContentFixture f;
  f.engine.clock.ActAsSystemClock();
  f.Serve("api/v1/birds.json", R"({"data":[]})");
  f.StartServer();
  APICaller& caller = f.StartApiCaller();
  std::promise<void> checking, release;
  std::future<void> started = checking.get_future();
  std::shared_future<void> released = release.get_future().share();
  FeedResult result;
  caller.Get("birds", result.Record(), "birds", [&checking, released](const std::string&) {
    checking.set_value();
    return released.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  });
  ASSERT_TRUE(
      f.StepUntil([&] { return started.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  f.engine.Steps(3);
  EXPECT_EQ(result.calls, 0) << "answered while the check was still under way";
  release.set_value();
  ASSERT_TRUE(f.StepUntil([&] { return result.calls > 0; }));
  EXPECT_FALSE(result.error);
  EXPECT_EQ(result.data, R"({"data":[]})");
}

// A scripted run's clock is stepped: there the frame waits for the check, so frames that spin
// meanwhile never run the script's clock (and the start screen's time-out) ahead of a slow worker.
TEST(APICallerTest, OnASteppedClockTheFrameWaitsForTheCheck) {
  ContentFixture f;
  f.Serve("api/v1/birds.json", R"({"data":[]})");
  f.StartServer();
  APICaller& caller = f.StartApiCaller();
  std::atomic<bool> checking = false;
  FeedResult result;
  caller.Get("birds", result.Record(), "birds", [&checking](const std::string&) {
    checking = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a slow check, not a wait for anything
    return true;
  });
  ASSERT_TRUE(f.StepUntil([&] { return checking.load(); }));
  f.engine.Step();
  EXPECT_EQ(result.calls, 1) << "the frames went on while the check was under way";
}

// A run that ends within that tenth of a second still keeps the feed for the next start offline.
TEST(APICallerTest, AFeedFetchedJustBeforeTheRunEndsIsCachedAllTheSame) {
  ContentFixture f;
  f.Serve("api/v1/birds.json", "new birds");
  f.StartServer();
  WriteFile(FeedCache(f, "birds"), "old birds");
  APICaller& caller = f.StartApiCaller();
  FeedResult result;
  caller.Get("birds", result.Record(), "birds");
  ASSERT_TRUE(f.StepUntil([&] { return result.calls > 0; }, 1.0 / 64));
  EXPECT_EQ(ReadFile(FeedCache(f, "birds")), "old birds");
  f.engine.engine.Shutdown();
  EXPECT_EQ(ReadFile(FeedCache(f, "birds")), "new birds");
}

TEST(APICallerTest, ANewcomerOnASecondLoadRemovesItselfAndTheFirstKeepsWorking) {
  ContentFixture f;
  f.Serve("api/v1/birds.json", "birds");
  f.StartServer({"--delay-ms", "200"});  // the answer comes well after the load
  APICaller& first = f.StartApiCaller();
  first.downloadedImagesCount = 5;
  FeedResult result;
  first.Get("birds", result.Record(), "birds");

  f.engine.engine.scenes().LoadScene("Start");
  f.engine.Step();
  f.engine.Step();
  EXPECT_EQ(APICaller::Instance(), &first);
  EXPECT_EQ(platform::FindObjectsOfType<APICaller>().size(), 1u);
  EXPECT_EQ(first.downloadedImagesCount, 5);
  EXPECT_NE(first.imageDownloader(), nullptr);
  ASSERT_TRUE(f.StepUntil([&] { return result.calls > 0; })) << "the fetch goes on across the load";
  EXPECT_EQ(result.data, "birds");

  f.engine.engine.Shutdown();
  EXPECT_EQ(APICaller::Instance(), nullptr);
}

}  // namespace
}  // namespace glendrow::content
