// The content server's HTTP/2 over cleartext, spoken to by libcurl: by prior knowledge and by an
// upgrade it gives what HTTP/1.1 gives, and with --no-h2c it stays on HTTP/1.1.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "Http2Client.h"
#include "ServedFiles.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::test {
namespace {

namespace fs = std::filesystem;

// Several HTTP/2 frames long.
std::string LongBody() {
  // At 70000 bytes this exceeds HTTP/2's default frame limit of 16384, so it takes at least five
  // DATA frames. The tests compare responses against fresh calls, so equal sizes must always give
  // equal bytes.
  return BinaryContent(70000);
}

const std::string kFeed = R"({"data":[{"id":3}]})";

struct Way {
  // Becomes the suffix of the generated test name, so it must be unique and hold only characters
  // GoogleTest accepts there.
  std::string name;
  long curlVersion;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Way.
void PrintTo(const Way& way, std::ostream* out) {
  *out << way.name;
}

class ContentServerH2Test : public ::testing::TestWithParam<Way> {
 protected:
  // The server member is already running when this body starts, so every file here appears in the
  // root after the server has come up.
  ContentServerH2Test() {
    WriteFile(root.path() / "api/v1/birds.json", kFeed);
    WriteFile(root.path() / "api/v1/empty.json", "");
    WriteFile(root.path() / "storage/7/a.jpg", LongBody());
    WriteFile(root.path() / "storage/8/notes.bin", "bin");
    WriteFile(root.path() / "storage/9/cut.mp3", LongBody());
    WriteFile(root.path() / "storage/10/half.jpg", LongBody());
    WriteFile(outside.path() / "secret.txt", "secret");
    // The link's own path lies inside the root while its target lies outside; the case table
    // expects 403 for it.
    fs::create_symlink(outside.path() / "secret.txt", root.path() / "storage/7/out.txt");
  }

  Http2Response Get(const ContentServerProcess& server, const std::string& path) {
    // baseUrl() ends in a slash and `path` starts with one, so the first character is dropped:
    // "/api/v1/birds" is appended as "api/v1/birds".
    return Http2Get(server.baseUrl() + path.substr(1), GetParam().curlVersion);
  }

  // Declared before the server because its arguments use root.str(); destruction runs in reverse,
  // so the server is stopped before its folders are removed.
  TempDir root;
  TempDir outside;
  ContentServerProcess server{{"--root", root.str(), "--fail", "/api/v1/routes=503", "--truncate",
                               "/storage/9/", "--cut-short", "/storage/10/"}};
};

// Prior knowledge speaks HTTP/2 from the first byte, while CURL_HTTP_VERSION_2_0 on an http
// address sends an HTTP/1.1 request that offers the upgrade.
INSTANTIATE_TEST_SUITE_P(Ways, ContentServerH2Test,
                         ::testing::Values(Way{"priorKnowledge", CURL_HTTP_VERSION_2_PRIOR_KNOWLEDGE},
                                           Way{"upgrade", CURL_HTTP_VERSION_2_0}),
                         [](const auto& info) { return info.param.name; });

TEST_P(ContentServerH2Test, AnswersAsOverHttp1) {
  struct Case {
    std::string path;
    long status;
    std::string body;
    std::string type;
    std::string length;  // empty: none declared
  };
  // A body cut short ends as a normal response: 35000 bytes, no declared length and CURLE_OK,
  // unlike the truncated one below.
  const std::string half = LongBody().substr(0, LongBody().size() / 2);
  const Case cases[] = {
      {"/api/v1/birds", 200, kFeed, "application/json", std::to_string(kFeed.size())},
      {"/api/v1/empty", 200, "", "application/json", ""},
      {"/storage/7/a.jpg", 200, LongBody(), "image/jpeg", std::to_string(LongBody().size())},
      {"/storage/8/notes.bin", 200, "bin", "application/octet-stream", "3"},
      {"/storage/10/half.jpg", 200, half, "image/jpeg", ""},
      {"/api/v1/nothing", 404, "404\n", "text/plain", "4"},
      {"/storage/7/out.txt", 403, "403\n", "text/plain", "4"},
      {"/storage/%2e%2e/7/a.jpg", 403, "403\n", "text/plain", "4"},
      {"/api/v1/routes?x=1", 503, "503\n", "text/plain", "4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Http2Response response = Get(server, c.path);
    EXPECT_EQ(response.result, CURLE_OK) << curl_easy_strerror(response.result);
    EXPECT_EQ(response.version, CURL_HTTP_VERSION_2_0);
    EXPECT_EQ(response.status, c.status);
    EXPECT_EQ(response.body, c.body);
    EXPECT_EQ(response.headers["content-type"], c.type);
    // An absent header is compared as an empty string, matching the table's mark for no declared
    // length.
    EXPECT_EQ(response.headers.contains("content-length") ? response.headers["content-length"] : "",
              c.length);
  }
}

// Where HTTP/1.1 breaks the connection off, HTTP/2 resets the stream after about half the body.
TEST_P(ContentServerH2Test, ATruncatedBodyEndsInAResetStream) {
  Http2Response cut = Get(server, "/storage/9/cut.mp3");
  EXPECT_EQ(cut.result, CURLE_HTTP2_STREAM) << curl_easy_strerror(cut.result);
  EXPECT_EQ(cut.status, 200);
  // The full 70000 is still declared, though fewer bytes arrive.
  EXPECT_EQ(cut.headers["content-length"], std::to_string(LongBody().size()));
  EXPECT_LT(cut.body.size(), LongBody().size());
  EXPECT_EQ(cut.body, LongBody().substr(0, cut.body.size()));
  EXPECT_EQ(Get(server, "/api/v1/birds").body, kFeed) << "the server goes on serving";
}

TEST(ContentServerNoH2cTest, StaysOnHttp1) {
  TempDir root;
  WriteFile(root.path() / "api/v1/birds.json", kFeed);
  ContentServerProcess server({"--root", root.str(), "--no-h2c"});
  const Http2Response upgraded = Http2Get(server.baseUrl() + "api/v1/birds", CURL_HTTP_VERSION_2_0);
  EXPECT_EQ(upgraded.result, CURLE_OK);
  EXPECT_EQ(upgraded.version, CURL_HTTP_VERSION_1_1) << "the upgrade is not taken up";
  EXPECT_EQ(upgraded.body, kFeed);
  const Http2Response preface =
      Http2Get(server.baseUrl() + "api/v1/birds", CURL_HTTP_VERSION_2_PRIOR_KNOWLEDGE);
  // With prior knowledge libcurl has no HTTP/1.1 fallback, so the request itself must fail here.
  EXPECT_NE(preface.result, CURLE_OK);
  EXPECT_NE(preface.body, kFeed);
}

// A stream held back by a stall neither stops the server from ending nor outlives it.
TEST(ContentServerH2StopTest, EndsCleanlyWhileAStreamIsStalled) {
  TempDir root;
  WriteFile(root.path() / "api/v1/birds.json", kFeed);
  ContentServerProcess server({"--root", root.str(), "--stall", "/storage/"});
  // Written by the client thread, so it is read only after the join.
  Http2Response stalled;
  std::thread client(
      [&] { stalled = Http2Get(server.baseUrl() + "storage/1/x.jpg", CURL_HTTP_VERSION_2_PRIOR_KNOWLEDGE); });
  EXPECT_EQ(Http2Get(server.baseUrl() + "api/v1/birds", CURL_HTTP_VERSION_2_PRIOR_KNOWLEDGE).body, kFeed);
  // Stopping comes before joining, since the client's request is meant to end through the server's
  // exit.
  const int status = server.Stop(SIGTERM);
  client.join();
  // Stop() gives -1 when it had to kill the server, and WIFEXITED(-1) is false, so a hung shutdown
  // fails here. The join stands above because returning with a joinable thread would terminate the
  // process.
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_NE(stalled.result, CURLE_OPERATION_TIMEDOUT) << "the stalled stream ended with the server";
}

}  // namespace
}  // namespace glendrow::test
