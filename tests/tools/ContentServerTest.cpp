// The content server tool, run as its own process on loopback and spoken to over raw sockets.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "RawHttpClient.h"
#include "ServedFiles.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::test {
namespace {

namespace fs = std::filesystem;

// Each test builds two fresh temp folders, one served as the root and one beside it that must stay
// unreachable, then starts the server as a child process and talks to it with RawGet or SendGet on
// the port cut from its base URL. Checks cover the status, headers and body that came back, or the
// exit status that Stop returns. The server is a local of the test body, so it goes out of scope
// before the fixture's folders do.
const std::string kFeed = R"({"data":[{"id":3}]})";
const std::string kSecret = "top secret outside the root";

class ContentServerTest : public ::testing::Test {
 protected:
  ContentServerTest() {
    WriteFile(root.path() / "api/v1/birds.json", kFeed);
    WriteFile(root.path() / "storage/7/a.jpg", BinaryContent());
    // The upper-case extension is deliberate: the type test expects image/png here, so the lookup
    // must ignore case.
    WriteFile(root.path() / "storage/7/map.PNG", "png");
    WriteFile(root.path() / "storage/8/guide.mp3", "mp3");
    WriteFile(root.path() / "storage/8/notes.bin", "bin");
    WriteFile(outside.path() / "secret.txt", kSecret);
    // A .json twin of the secret is needed because feeds are requested without their extension:
    // /api/v1/out can only reach a link named out.json.
    WriteFile(outside.path() / "secret.json", kSecret);
    // This link stays inside the root and must be served like its target. The three below lead
    // outside, two through a file link and one through a folder link, and must be refused.
    fs::create_symlink(root.path() / "storage/7/a.jpg", root.path() / "storage/7/same.jpg");
    fs::create_symlink(outside.path() / "secret.txt", root.path() / "storage/7/out.txt");
    fs::create_symlink(outside.path() / "secret.json", root.path() / "api/v1/out.json");
    fs::create_directory_symlink(outside.path(), root.path() / "storage/9");
  }

  // Puts --root ahead of the test's own flags. The returned process is built directly in the
  // caller's variable, so ContentServerProcess needs neither copy nor move here.
  ContentServerProcess Start(std::vector<std::string> flags = {}) {
    flags.insert(flags.begin(), {"--root", root.str()});
    return ContentServerProcess(flags);
  }

  TempDir root;
  TempDir outside;
};

TEST_F(ContentServerTest, ServesFeedsAndStorageWithTheirTypes) {
  struct Case {
    std::string path;
    std::string body;
    std::string type;
  };
  const Case cases[] = {
      {"/api/v1/birds", kFeed, "application/json"},
      {"/storage/7/a.jpg", BinaryContent(), "image/jpeg"},
      {"/storage/7/same.jpg", BinaryContent(), "image/jpeg"},
      {"/storage/7/map.PNG", "png", "image/png"},
      {"/storage/8/guide.mp3", "mp3", "audio/mpeg"},
      {"/storage/8/notes.bin", "bin", "application/octet-stream"},
  };
  auto server = Start();
  EXPECT_TRUE(server.baseUrl().starts_with("http://127.0.0.1:")) << server.baseUrl();
  EXPECT_TRUE(server.baseUrl().ends_with("/")) << server.baseUrl();
  for (const auto& c : cases) {
    RawResponse response = RawGet(PortOf(server.baseUrl()), c.path);
    EXPECT_EQ(response.status, 200) << c.path;
    EXPECT_EQ(response.body, c.body) << c.path;
    // The non-const operator[] turns a missing header into an empty string, so its absence fails
    // this comparison instead of throwing.
    EXPECT_EQ(response.headers["content-type"], c.type) << c.path;
  }
}

TEST_F(ContentServerTest, AnswersNotFoundOutsideItsShape) {
  auto server = Start();
  // Existing files are among these on purpose: birds.json is on disk but answers only to
  // /api/v1/birds, and /storage/7 is a folder, not a file.
  for (std::string path : {"/", "/api/v1/nothing", "/api/v1/birds.json", "/storage/7/none.jpg", "/storage/7",
                           "/birds.json", "/api/v2/birds"}) {
    EXPECT_EQ(RawGet(PortOf(server.baseUrl()), path).status, 404) << path;
  }
}

TEST_F(ContentServerTest, RefusesPathsThatLeaveTheRoot) {
  auto server = Start();
  // Dot segments are refused even when they would end inside the root, as with /storage/7/./a.jpg,
  // whose plain form is served. Others climb out: from storage/7, three steps up pass storage and
  // the root and land in the root's parent. The last three contain no dots and leave through the
  // symlinks.
  const std::string paths[] = {
      "/storage/../api/v1/birds.json",
      "/storage/7/../../../" + outside.path().filename().string() + "/secret.txt",
      "/storage/%2e%2e/%2e%2e/" + outside.path().filename().string() + "/secret.txt",
      "/storage/7%2F..%2F..%2F..%2Fetc%2Fpasswd",
      "/api/v1/..%2f..%2f..%2f" + outside.path().filename().string() + "%2fsecret",
      "/storage/" + outside.str() + "/secret.txt",
      "/storage/7/./a.jpg",
      "/storage/7/out.txt",
      "/storage/9/secret.txt",
      "/api/v1/out",
  };
  for (const auto& path : paths) {
    RawResponse response = RawGet(PortOf(server.baseUrl()), path);
    EXPECT_EQ(response.status, 403) << path;
    // Checked apart from the status, since a 403 whose body still carried the secret would be a
    // leak.
    EXPECT_EQ(response.body.find(kSecret), std::string::npos) << path;
  }
}

TEST_F(ContentServerTest, FailSwitchAnswersMatchingPathsWithItsStatus) {
  // Matching is by prefix: /api/v1/bi catches /api/v1/birds. No routes feed exists in this root,
  // so the 503 also shows that the switch wins over the usual 404.
  auto server =
      Start({"--fail", "/api/v1/routes=503", "--fail", "/storage/7/=404", "--fail", "/api/v1/bi=500"});
  struct Case {
    std::string path;
    int status;
  };
  for (const Case& c : {Case{"/api/v1/routes", 503}, Case{"/storage/7/a.jpg", 404},
                        Case{"/api/v1/birds", 500}, Case{"/storage/8/guide.mp3", 200}}) {
    EXPECT_EQ(RawGet(PortOf(server.baseUrl()), c.path).status, c.status) << c.path;
  }
}

TEST_F(ContentServerTest, TruncateSwitchSendsHalfTheDeclaredBody) {
  auto server = Start({"--truncate", "/storage/7/"});
  RawResponse cut = RawGet(PortOf(server.baseUrl()), "/storage/7/a.jpg");
  EXPECT_EQ(cut.status, 200);
  // The header must still declare the full size while only half the bytes follow; that mismatch is
  // how a client can tell the body was cut.
  EXPECT_EQ(cut.headers["content-length"], std::to_string(BinaryContent().size()));
  EXPECT_EQ(cut.body, BinaryContent().substr(0, BinaryContent().size() / 2));
  EXPECT_EQ(RawGet(PortOf(server.baseUrl()), "/storage/8/guide.mp3").body, "mp3");
}

TEST_F(ContentServerTest, DelaySwitchHoldsEveryAnswerBack) {
  auto server = Start({"--delay-ms", "300"});
  // Taken after the server is up, so start-up time cannot count towards the delay. Only a lower
  // bound is checked, which a slow machine cannot break.
  auto started = std::chrono::steady_clock::now();
  RawResponse response = RawGet(PortOf(server.baseUrl()), "/api/v1/birds");
  EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(300));
  EXPECT_EQ(response.body, kFeed);
}

// A stalled answer never comes, other paths are still served, and shutdown is not held up by it.
TEST_F(ContentServerTest, StallSwitchNeverAnswersYetLetsTheServerStop) {
  auto server = Start({"--stall", "/storage/"});
  int port = PortOf(server.baseUrl());
  EXPECT_FALSE(RawGet(port, "/storage/7/a.jpg", std::chrono::milliseconds(300)).answered);
  int held = SendGet(port, "/storage/8/guide.mp3");
  EXPECT_EQ(RawGet(port, "/api/v1/birds").body, kFeed);
  int status = server.Stop(SIGTERM);
  // Closed only after Stop, so the server has to exit while this connection is still open, and
  // before the ASSERT, which would return and leak the descriptor.
  close(held);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// However many connections clients hold open, a new one is answered: no worker pool runs dry. The
// held answers here are stalled ones, which keep their connection's worker for good.
TEST_F(ContentServerTest, AnswersANewConnectionWhileManyOthersAreHeld) {
  auto server = Start({"--stall", "/storage/8/"});
  const int port = PortOf(server.baseUrl());
  std::vector<int> held;
  // SendGet returns without reading, so all 40 requests are pending at once when the next two are
  // made.
  for (int i = 0; i < 40; ++i) held.push_back(SendGet(port, "/storage/8/guide.mp3"));
  EXPECT_EQ(RawGet(port, "/api/v1/birds").body, kFeed);
  RawResponse file = RawGet(port, "/storage/7/a.jpg");
  EXPECT_EQ(file.body, BinaryContent());
  EXPECT_EQ(file.headers["content-length"], std::to_string(BinaryContent().size()));
  int status = server.Stop(SIGTERM);
  for (int fd : held) close(fd);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(ContentServerTest, EndsCleanlyOnTermAndInterrupt) {
  for (int signal : {SIGTERM, SIGINT}) {
    auto server = Start();
    EXPECT_EQ(RawGet(PortOf(server.baseUrl()), "/api/v1/birds").status, 200);
    int status = server.Stop(signal);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal << " status " << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
  }
}

TEST_F(ContentServerTest, RejectsBadArguments) {
  // In order: no root at all, a root that does not exist, a --fail without "=", a status below
  // three digits, a status with trailing letters, and a certificate option pointing at a JSON
  // file.
  const std::vector<std::string> cases[] = {
      {},
      {"--root", (root.path() / "nowhere").string()},
      {"--root", root.str(), "--fail", "/api"},
      {"--root", root.str(), "--fail", "/api=99"},
      {"--root", root.str(), "--fail", "/api=5xx"},
      {"--root", root.str(), "--tls-cert", (root.path() / "api/v1/birds.json").string()},
  };
  for (const auto& args : cases) {
    // Built directly because Start would add a valid --root. The braces matter: with parentheses
    // the statement would declare a new variable called args instead of starting a process.
    EXPECT_THROW(ContentServerProcess{args}, std::runtime_error) << ::testing::PrintToString(args);
  }
}

}  // namespace
}  // namespace glendrow::test
