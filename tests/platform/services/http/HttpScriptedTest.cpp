// The scripted Http fake that other layers' tests drive.

#include <gtest/gtest.h>

#include "platform/services/http/ScriptedHttp.h"

namespace glendrow::platform {
namespace {

const std::string kFeedUrl = "https://content.test/api/v1/birds";

// The poll count is how many Poll calls a request needs before it is done. With 3 it is still open
// after 0, 1 and 2 polls and done after the third; with 0 it is done as soon as Get returns, so
// the loop body never runs.
TEST(HttpScriptedTest, CompletesAfterTheGivenNumberOfPolls) {
  for (int polls : {0, 1, 3}) {
    ScriptedHttp http;
    http.Respond(kFeedUrl, std::string(R"({"data":[]})"), 200, polls);
    auto request = http.Get(kFeedUrl);
    for (int i = 0; i < polls; ++i) {
      EXPECT_FALSE(request->isDone()) << polls << " polls, after " << i;
      http.Poll();
    }
    ASSERT_TRUE(request->isDone()) << polls;
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->text(), R"({"data":[]})");
  }
}

TEST(HttpScriptedTest, AnswersLikeTheRealClient) {
  ScriptedHttp http;
  // The zero byte in the middle would cut the body to four bytes if it were handled as a C string.
  const std::vector<std::uint8_t> photo{0x89, 'P', 'N', 'G', 0x00, 0xff};
  http.Respond("https://content.test/storage/1/a.png", photo);
  http.Respond("https://content.test/api/v1/routes", std::string("gone"), 404);
  http.Fail("https://content.test/api/v1/gamemaps", "Operation too slow");
  struct Case {
    std::string url;
    long status;
    std::string error;
    std::vector<std::uint8_t> bytes;
  };
  // An error status keeps its body beside the status-line error, while a transfer that fails
  // outright has status 0 and no bytes. The last URL was given no answer above, so it fails as a
  // refused connection naming its host and port.
  const Case cases[] = {
      {"https://content.test/storage/1/a.png", 200, "", photo},
      {"https://content.test/api/v1/routes", 404, "HTTP/1.1 404 Not Found", {'g', 'o', 'n', 'e'}},
      {"https://content.test/api/v1/gamemaps", 0, "Operation too slow", {}},
      {"https://content.test:8443/api/v1/seasons",
       0,
       "Failed to connect to content.test:8443: Connection refused",
       {}},
  };
  for (const auto& c : cases) {
    auto request = http.Get(c.url);
    http.Poll();
    ASSERT_TRUE(request->isDone()) << c.url;
    EXPECT_EQ(request->responseCode(), c.status) << c.url;
    EXPECT_EQ(request->error(), c.error) << c.url;
    EXPECT_EQ(request->bytes(), c.bytes) << c.url;
  }
}

TEST(HttpScriptedTest, KeepsAnswersUntilReplacedAndForgetsDroppedRequests) {
  ScriptedHttp http;
  http.Respond(kFeedUrl, std::string("one"), 200, 2);
  // Both requests take the answer in force at Get: "one", due after two polls. Replacing it below
  // does not change them.
  auto first = http.Get(kFeedUrl);
  auto dropped = http.Get(kFeedUrl);
  http.Respond(kFeedUrl, std::string("two"), 200, 0);
  // Zero polls lets the text be read straight away, and the temporary request is gone by the end
  // of the statement.
  EXPECT_EQ(http.Get(kFeedUrl)->text(), "two");
  dropped.reset();
  http.Poll();
  // Only `first` is still pending, with one of its two polls used.
  EXPECT_EQ(http.pendingCount(), 1u);
  http.Poll();
  EXPECT_EQ(first->text(), "one");
  EXPECT_EQ(http.pendingCount(), 0u);
  http.Forget(kFeedUrl);
  // Had the zero-poll answer "two" survived Forget, this request would already be done.
  EXPECT_EQ(http.Get(kFeedUrl)->isDone(), false);
  // Four Get calls were made, and the log keeps the dropped request's URL too.
  EXPECT_EQ(http.requestedUrls(), std::vector<std::string>(4, kFeedUrl));
}

}  // namespace
}  // namespace glendrow::platform
