// CurlHttp against the content server running on loopback, started by each test.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <thread>

#include "platform/services/http/CurlHttp.h"
#include "support/ContentServerProcess.h"
#include "support/TempDir.h"

namespace glendrow::platform {
namespace {

using test::ContentServerProcess;
using test::TempDir;

std::vector<std::uint8_t> AllByteValues(int repeats) {
  std::vector<std::uint8_t> bytes;
  for (int r = 0; r < repeats; ++r) {
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<std::uint8_t>(b));
  }
  return bytes;
}

void WriteFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

// Polls until every request is done; fails instead of hanging when that takes unreasonably long.
bool PollUntilDone(Http& http, const std::vector<std::shared_ptr<HttpRequest>>& requests) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  auto allDone = [&] {
    return std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); });
  };
  while (!allDone()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    http.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// As PollUntilDone, noting the most connections the client held open at once meanwhile.
std::size_t MostConnectionsUntilDone(CurlHttp& http,
                                     const std::vector<std::shared_ptr<HttpRequest>>& requests) {
  std::size_t most = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!std::all_of(requests.begin(), requests.end(), [](const auto& r) { return r->isDone(); }) &&
         std::chrono::steady_clock::now() < deadline) {
    most = std::max(most, http.openConnections());
    http.Wait(0.005);
    http.Poll();
  }
  return most;
}

std::shared_ptr<HttpRequest> Fetch(Http& http, const std::string& url) {
  auto request = http.Get(url);
  EXPECT_TRUE(PollUntilDone(http, {request})) << url;
  return request;
}

const std::string kFeed = R"({"data":[{"id":1,"name_lt":"Gandras","name_en":"Stork"}]})";

// Each case runs against the server speaking HTTP/1.1 only and against it offering HTTP/2 over
// cleartext, which the client takes up by an upgrade. The texts curl gives differ where the
// protocols do: HTTP/2 has no reason phrase, and a body broken off resets its stream only.
struct Protocol {
  std::string name;
  std::vector<std::string> serverFlags;
  std::string version;  // as the status line starts
  std::string brokenOff;
  bool reasons;
};

void PrintTo(const Protocol& protocol, std::ostream* out) {
  *out << protocol.name;
}

const Protocol kHttp1{"http1", {"--no-h2c"}, "HTTP/1.1", "transfer closed", true};
const Protocol kH2c{"h2c", {}, "HTTP/2", "was not closed cleanly", false};

ContentServerProcess StartServer(const Protocol& protocol, std::vector<std::string> flags) {
  flags.insert(flags.end(), protocol.serverFlags.begin(), protocol.serverFlags.end());
  return ContentServerProcess(flags);
}

class HttpTest : public ::testing::TestWithParam<Protocol> {
 protected:
  HttpTest() {
    WriteFile(root.path() / "api/v1/birds.json", Bytes(kFeed));
    WriteFile(root.path() / "api/v1/empty.json", {});
    WriteFile(root.path() / "storage/7/photo.jpg", AllByteValues(300));
    WriteFile(root.path() / "storage/9/cut.mp3", AllByteValues(40));
    WriteFile(root.path() / "storage/10/half.jpg", AllByteValues(40));
    for (int i = 0; i < 6; ++i)
      WriteFile(root.path() / "storage/5" / (std::to_string(i) + ".txt"), Bytes(std::to_string(i)));
  }

  std::string Url(const std::string& path) const { return server.baseUrl() + path; }

  TempDir root;
  ContentServerProcess server =
      StartServer(GetParam(), {"--root", root.str(), "--fail", "/api/v1/broken=503", "--truncate",
                               "/storage/9/", "--cut-short", "/storage/10/", "--stall", "/storage/slow/"});
};

INSTANTIATE_TEST_SUITE_P(Protocols, HttpTest, ::testing::Values(kHttp1, kH2c),
                         [](const auto& info) { return info.param.name; });

TEST_P(HttpTest, DeliversBodiesExactly) {
  struct Case {
    std::string path;
    std::vector<std::uint8_t> body;
    bool lengthStated;
  };
  const Case cases[] = {
      {"api/v1/birds", Bytes(kFeed), true},
      {"api/v1/empty", {}, false},  // an empty file goes without a length
      {"storage/7/photo.jpg", AllByteValues(300), true},
      // Half a body whose length is not declared ends cleanly: only the caller can tell.
      {"storage/10/half.jpg", AllByteValues(20), false},
  };
  CurlHttp http;
  for (const auto& c : cases) {
    auto request = Fetch(http, Url(c.path));
    EXPECT_EQ(request->error(), "") << c.path;
    EXPECT_EQ(request->responseCode(), 200) << c.path;
    EXPECT_EQ(request->bytes(), c.body) << c.path;
    EXPECT_EQ(request->text(), std::string(c.body.begin(), c.body.end())) << c.path;
    EXPECT_EQ(request->lengthStated(), c.lengthStated) << c.path;
    EXPECT_EQ(request->url(), Url(c.path));
  }
}

TEST_P(HttpTest, ErrorStatusGivesStatusLineAndKeepsBody) {
  struct Case {
    std::string path;
    long status;
    std::string reason;
  };
  const Case cases[] = {
      {"api/v1/missing", 404, " Not Found"},
      {"api/v1/broken", 503, " Service Unavailable"},
  };
  CurlHttp http;
  for (const auto& c : cases) {
    auto request = Fetch(http, Url(c.path));
    EXPECT_EQ(request->responseCode(), c.status) << c.path;
    EXPECT_EQ(request->error(),
              GetParam().version + " " + std::to_string(c.status) + (GetParam().reasons ? c.reason : ""))
        << c.path;
    EXPECT_EQ(request->text(), std::to_string(c.status) + "\n") << c.path;
  }
}

// A port that is bound but not listening refuses connections, and stays ours while the test runs.
class RefusingPort {
 public:
  RefusingPort() : fd_(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { close(fd_); }
  int port() const { return port_; }

 private:
  int fd_;
  int port_ = 0;
};

TEST_P(HttpTest, TransferFailuresBecomeErrors) {
  RefusingPort refusing;
  struct Case {
    std::string name;
    std::string url;
    HttpSettings settings;
    std::string errorFragment;
    std::size_t maxBytes = Http::kNoLimit;
  };
  const Case cases[] = {
      {"truncated body", Url("storage/9/cut.mp3"), {}, GetParam().brokenOff},
      {"stalled answer", Url("storage/slow/x.jpg"), {.stallSeconds = 1}, "too slow"},
      {"body over the cap", Url("storage/7/photo.jpg"), {}, Http::TooLarge(1000), 1000},
      {"refused connection",
       "http://127.0.0.1:" + std::to_string(refusing.port()) + "/api/v1/birds",
       {},
       "onnect"},
      {"missing file", "file://" + root.str() + "/api/v1/nothing.json", {}, "nothing.json"},
  };
  for (const auto& c : cases) {
    CurlHttp http(c.settings);
    auto request = http.Get(c.url, c.maxBytes);
    ASSERT_TRUE(PollUntilDone(http, {request})) << c.name;
    EXPECT_NE(request->error().find(c.errorFragment), std::string::npos)
        << c.name << ": " << request->error();
  }
}

TEST_P(HttpTest, ReadsFileUrls) {
  CurlHttp http;
  auto request = Fetch(http, "file://" + root.str() + "/storage/7/photo.jpg");
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->bytes(), AllByteValues(300));
}

TEST_P(HttpTest, CompletesSeveralRequestsInFlight) {
  CurlHttp http;
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (int i = 0; i < 6; ++i) requests.push_back(http.Get(Url("storage/5/" + std::to_string(i) + ".txt")));
  requests.push_back(http.Get(Url("api/v1/missing")));
  EXPECT_EQ(http.activeTransfers(), requests.size());
  ASSERT_TRUE(PollUntilDone(http, requests));
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(requests[i]->error(), "");
    EXPECT_EQ(requests[i]->text(), std::to_string(i));
  }
  EXPECT_EQ(requests.back()->responseCode(), 404);
  EXPECT_EQ(http.activeTransfers(), 0u);
}

// A transfer the server never answers must not hold up Poll: other requests complete around it.
// Dropping it then removes it from curl.
TEST_P(HttpTest, PollGoesOnWhileARequestHangsAndDropsAbandonedOnes) {
  CurlHttp http;
  auto stalled = http.Get(Url("storage/slow/x.jpg"));
  for (int round = 0; round < 3; ++round) {
    auto request = Fetch(http, Url("api/v1/birds"));
    EXPECT_EQ(request->text(), kFeed);
    EXPECT_FALSE(stalled->isDone());
  }
  EXPECT_EQ(http.activeTransfers(), 1u);
  stalled.reset();
  http.Poll();
  EXPECT_EQ(http.activeTransfers(), 0u);
}

TEST_P(HttpTest, UnfinishedRequestsFailWhenTheClientEnds) {
  std::shared_ptr<HttpRequest> stalled;
  {
    CurlHttp http;
    stalled = http.Get(Url("storage/slow/x.jpg"));
    http.Poll();
  }
  EXPECT_TRUE(stalled->isDone());
  EXPECT_NE(stalled->error(), "");
}

int OpenDescriptors() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Every connection opened for the client, several at once included, is closed when it ends.
TEST_P(HttpTest, ClosesItsConnectionsWhenItEnds) {
  { CurlHttp warmUp; }  // one-time library set-up may keep descriptors of its own
  const int before = OpenDescriptors();
  {
    CurlHttp http;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 6; ++i) requests.push_back(http.Get(Url("storage/5/" + std::to_string(i) + ".txt")));
    ASSERT_TRUE(PollUntilDone(http, requests));
    EXPECT_GT(OpenDescriptors(), before) << "connections are kept alive while the client lives";
  }
  EXPECT_EQ(OpenDescriptors(), before);
}

std::optional<std::vector<std::uint8_t>> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A body asked for in a file goes only there; a body that fails in any way leaves no file. The
// file is made for the body: a name already taken is refused and its file left alone.
TEST_P(HttpTest, BodiesWrittenToAFileAreKeptOnlyWhenComplete) {
  struct Case {
    std::string path;
    std::size_t maxBytes;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"storage/7/photo.jpg", Http::kNoLimit, true},
      {"storage/7/photo.jpg", 1000, false},           // larger than allowed
      {"storage/9/cut.mp3", Http::kNoLimit, false},   // cut short of its Content-Length
      {"storage/7/none.jpg", Http::kNoLimit, false},  // 404
      {"api/v1/broken", Http::kNoLimit, false},       // 503
  };
  CurlHttp http;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path + " limit " + std::to_string(c.maxBytes));
    const std::filesystem::path file = root.path() / "body.tmp";
    std::filesystem::remove(file);
    auto request = http.GetToFile(Url(c.path), c.maxBytes, file.string());
    ASSERT_TRUE(PollUntilDone(http, {request}));
    EXPECT_TRUE(request->bytes().empty()) << "the body is never held in memory";
    EXPECT_EQ(request->error().empty(), c.kept) << request->error();
    if (c.kept) {
      EXPECT_EQ(FileBytes(file), AllByteValues(300));
      EXPECT_EQ(request->bodySize(), AllByteValues(300).size());
    } else {
      EXPECT_FALSE(std::filesystem::exists(file));
    }
  }
  const std::filesystem::path taken = root.path() / "taken.tmp";
  WriteFile(taken, Bytes("someone else's"));
  for (const std::filesystem::path& file : {root.path() / "no/such/f", taken}) {
    auto refused = http.GetToFile(Url("storage/7/photo.jpg"), Http::kNoLimit, file.string());
    ASSERT_TRUE(PollUntilDone(http, {refused}));
    EXPECT_NE(refused->errorNumber(), 0) << file;
    EXPECT_NE(refused->error().find("cannot create"), std::string::npos) << refused->error();
  }
  EXPECT_EQ(FileBytes(taken), Bytes("someone else's")) << "a file already there is left alone";
}

// The callback runs as the answer is taken in and may start the next request from there.
TEST_P(HttpTest, WhenDoneRunsOnceAndMayStartTheNextRequest) {
  CurlHttp http;
  std::vector<std::string> order;
  std::shared_ptr<HttpRequest> second;
  auto first = http.Get(Url("storage/5/0.txt"));
  first->WhenDone([&] {
    order.push_back("first " + first->text());
    second = http.Get(Url("storage/5/1.txt"));
    second->WhenDone([&] { order.push_back("second " + second->text()); });
  });
  ASSERT_TRUE(PollUntilDone(http, {first}));
  ASSERT_TRUE(second);
  ASSERT_TRUE(PollUntilDone(http, {second}));
  http.Poll();
  EXPECT_EQ(order, (std::vector<std::string>{"first 0", "second 1"}));
  bool late = false;
  first->WhenDone([&] { late = true; });
  EXPECT_TRUE(late) << "a callback set on a finished request runs at once";
}

// Requests beyond the connection limit wait for a connection instead of opening more, and are
// all served. Each answer is held back a while, so without a limit every request would have a
// connection of its own at once.
TEST_P(HttpTest, OpensNoMoreConnectionsToAHostThanItsLimit) {
  ContentServerProcess slow = StartServer(GetParam(), {"--root", root.str(), "--delay-ms", "50"});
  for (long limit : {1L, 2L, 6L}) {
    SCOPED_TRACE("limit " + std::to_string(limit));
    CurlHttp http({.maxConnectionsPerHost = limit});
    std::vector<std::shared_ptr<HttpRequest>> requests;
    for (int i = 0; i < 12; ++i)
      requests.push_back(http.Get(slow.baseUrl() + "storage/5/" + std::to_string(i % 6) + ".txt"));
    const std::size_t most = MostConnectionsUntilDone(http, requests);
    EXPECT_LE(most, static_cast<std::size_t>(limit));
    for (int i = 0; i < 12; ++i) EXPECT_EQ(requests[i]->text(), std::to_string(i % 6));
  }
}

// Over HTTP/2 a burst of requests rides on one connection, and a stream the server never answers
// holds up none of the others there: over HTTP/1.1 the first case would hang, as the stalled
// request keeps the only connection, and the second would open more connections.
TEST(HttpH2cTest, RequestsShareOneConnectionAndAStalledStreamHoldsUpNoOther) {
  TempDir root;
  for (int i = 0; i < 30; ++i)
    WriteFile(root.path() / "storage/5" / (std::to_string(i) + ".txt"), Bytes(std::to_string(i)));
  ContentServerProcess server({"--root", root.str(), "--stall", "/storage/slow/", "--delay-ms", "20"});
  struct Case {
    std::string name;
    long limit;
    std::string first;  // asked for before the burst
    bool firstAnswered;
  };
  const Case cases[] = {
      {"one connection, a stalled stream on it first", 1, "storage/slow/x.jpg", false},
      {"six allowed, after a first answer", 6, "storage/5/0.txt", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CurlHttp http({.maxConnectionsPerHost = c.limit});
    auto first = http.Get(server.baseUrl() + c.first);
    if (c.firstAnswered) {
      ASSERT_TRUE(PollUntilDone(http, {first}));
    }
    std::vector<std::shared_ptr<HttpRequest>> burst;
    for (int i = 0; i < 30; ++i)
      burst.push_back(http.Get(server.baseUrl() + "storage/5/" + std::to_string(i) + ".txt"));
    const std::size_t most = MostConnectionsUntilDone(http, burst);
    for (int i = 0; i < 30; ++i) EXPECT_EQ(burst[i]->text(), std::to_string(i));
    EXPECT_EQ(first->isDone(), c.firstAnswered);
    EXPECT_EQ(most, 1u);
  }
}

TEST(HttpInstanceTest, HoldsTheInstalledClient) {
  CurlHttp http;
  Http* previous = Http::Instance();
  Http::SetInstance(&http);
  EXPECT_EQ(Http::Instance(), &http);
  Http::SetInstance(previous);
}

}  // namespace
}  // namespace glendrow::platform
