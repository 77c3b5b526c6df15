// The sync coordinator against our content server on loopback: the four feeds fetched in
// parallel through curl, flags, the total media size, failed and undecodable feeds left not
// received and fetched again by the next call, and a reloaded start scene.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "content/APICaller.h"
#include "content/ContentStores.h"
#include "content/DataParser.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Log.h"
#include "platform/services/http/CurlHttp.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "support/ContentServerProcess.h"
#include "support/JpegBytes.h"
#include "support/TempDir.h"

namespace glendrow::content {
namespace {

using platform::LogCapture;
namespace fs = std::filesystem;

// Serves feed bodies and media from a temp folder through a content server process, loads a scene
// holding the API caller and the coordinator, and steps engine frames until the feeds settle.
// Tests then compare flags, stores, log lines and the media total with the bodies they wrote.
// Feeds and cached files that a first fetch should see must be written before Start, and a later
// rewrite is seen by the next fetch. The helper below builds one media entry, whose size is only
// what the feed claims and need not match the file served.
std::string Media(int id, const std::string& file, int size) {
  return R"({"id":)" + std::to_string(id) + R"(,"file_name":")" + file + R"(","size":)" +
         std::to_string(size) + R"(,"updated_at":"2024-03-01T12:00:00Z"})";
}

// The entry under "photos" is there to be ignored: its 5000 is not part of the expected total, and
// no file is written for it. Only the two "visual" entries count, 1200 + 800 = 2000.
const std::string kBirds = R"({"data":[
    {"id":7,"name_lt":"Gandras","name_en":"Stork","photos":[)" +
                           Media(900, "extra.jpg", 5000) + R"(],"visual":)" + Media(301, "stork.jpg", 1200) +
                           R"(},
    {"id":8,"name_lt":"Kiras","name_en":"Gull","visual":)" +
                           Media(302, "gull.jpg", 800) + "}]}";
const std::string kSeasons = R"({"data":[{"id":3,"name_lt":"Pavasaris","name_en":"Spring","icon":)" +
                             Media(401, "spring.jpg", 64) + "}]}";
// The English guide has id 0, no name and size 0, which stands for no audio. It adds nothing to
// the total and is not among the media files awaited.
const std::string kRoutes = R"({"data":[{"id":1,"name_lt":"Pajūris","name_en":"Seaside","routeobjs":[
    {"id":5,"latitude":55.5,"longitude":21.25,"paukstis_id":7,"nuotraukos":[)" +
                            Media(11, "a.jpg", 100) + "," + Media(12, "b.jpg", 200) + R"(],"lt_audio":)" +
                            Media(14, "gidas.mp3", 4000) + R"(,"en_audio":)" + Media(0, "", 0) + "}]}]}";
const std::string kEnvironments = R"({"data":[{"id":1,"name_lt":"Miškas","name_en":"Forest"}]})";
// Sums of the claimed sizes: 2000 for birds, 64 for seasons and 4300 for routes, 6364 together.
// Environments carry no media.
constexpr std::int64_t kBirdsSize = 1200 + 800, kSeasonsSize = 64, kRoutesSize = 100 + 200 + 4000;

class DataParserTest : public ::testing::Test {
 protected:
  DataParserTest() {
    WriteFeeds({kBirds, kSeasons, kRoutes, kEnvironments});
    for (const char* file : {"301/stork.jpg", "302/gull.jpg", "401/spring.jpg", "11/a.jpg", "12/b.jpg"})
      Write("storage/" + std::string(file), Jpeg());
    Write("storage/14/gidas.mp3", "not really audio");
    // The services are installed before any scene is loaded, so the components find them from
    // their first frame.
    platform::Files::SetInstance(&files);
    platform::PreferenceStore::SetInstance(&prefs);
    platform::Http::SetInstance(&http);
    // The fixture polls curl only in this frame phase, so waiting for an answer means stepping
    // frames; sleeping alone would not do.
    f.engine.AddHook(platform::FramePhase::Requests, [this] { http.Poll(); });
    // This only registers the builder, which runs at each load of "Start". The fetches begin in
    // the coordinator's start step and not in AddComponent, so the store pointers assigned here
    // are in place in time.
    f.engine.scenes().Register("Start", [this](platform::Scene&) {
      platform::GameObject::Create("API").AddComponent<APICaller>();
      auto& parser = platform::GameObject::Create("DataParser").AddComponent<DataParser>();
      parser.birdsDataObject = &stores.birds;
      parser.seasonsDataObject = &stores.seasons;
      parser.routesDataObject = &stores.routes;
      parser.environmentsDataObject = &stores.environments;
    });
  }
  // The body runs before the members are destroyed, so none of the static service pointers
  // outlives the object it points to.
  ~DataParserTest() override {
    platform::Http::SetInstance(nullptr);
    platform::PreferenceStore::SetInstance(nullptr);
    platform::Files::SetInstance(nullptr);
  }

  void Start(std::vector<std::string> serverFlags = {}) {
    // The root goes in front, so a test passes only its extra flags.
    serverFlags.insert(serverFlags.begin(), {"--root", content.str()});
    server = std::make_unique<test::ContentServerProcess>(serverFlags);
    // The address is known only once the server exists, and it must be set before the scene loads
    // because the first frame already sends requests. It ends in a slash, so paths are appended
    // without one.
    APICaller::SetBaseAddress(server->baseUrl());
    f.engine.LoadFirstScene("Start");
  }
  void Write(const std::string& relative, const std::string& bytes) {
    fs::path path = content.path() / relative;
    fs::create_directories(path.parent_path());
    // The stream is a temporary, so the file is flushed and closed when the statement ends and the
    // server can read it whole.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }
  // Bodies are matched to files by position: birds, seasons, routes, environments. Exactly four
  // are needed, as the loop reads indexes 0 to 3 unchecked.
  void WriteFeeds(const std::vector<std::string>& bodies) {
    const char* names[] = {"birds", "conventional-signs", "routes", "gamemaps"};
    for (int i = 0; i < 4; ++i) Write("api/v1/" + std::string(names[i]) + ".json", bodies[i]);
  }
  static std::string Jpeg() {
    // An 8 by 8 picture with three bytes for each pixel, 192 bytes in all. The width of 8 is what
    // the icon check looks for later.
    const auto bytes = test::EncodeJpeg(std::vector<std::uint8_t>(8 * 8 * 3, 0x40), 8, 8);
    return std::string(bytes.begin(), bytes.end());
  }

  // Steps frames while real transfers run; fails instead of hanging.
  bool RunUntil(const std::function<bool()>& done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Engine time moves 0.02 s for each pass, while the deadline counts 10 s of real time, so
      // the two clocks are unrelated. The short sleep leaves the server and the transfers time to
      // work.
      f.Step(0.02);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool FeedsSettled() {
    // Before the first frame no coordinator is registered, and the null check makes the wait step
    // on instead of dereferencing it. Settled means only that nothing is in flight; a failed feed
    // settles too, so tests check the downloaded flags themselves.
    return RunUntil([] { return DataParser::Instance() && !DataParser::Instance()->IsDownloading(); });
  }
  // Valid only after a frame has run the coordinator's start step.
  DataParser& Parser() { return *DataParser::Instance(); }

  // Order matters: files and prefs are built from data's path, and f comes last so that it is
  // destroyed first, while the http object and stores used by its hook and scene still exist.
  LogCapture log;
  test::TempDir content;
  test::TempDir data;
  platform::Files files{data.str(), data.str() + "/assets/"};
  platform::PreferenceStore prefs{data.path() / "preferences.json"};
  platform::CurlHttp http;
  std::unique_ptr<test::ContentServerProcess> server;
  ContentStores stores;
  test::EngineFixture f;
};

TEST_F(DataParserTest, AllFourFeedsAreReceivedWithTheirTotalMediaSize) {
  // Answers come late enough that none can arrive within the first frame, however fast the
  // loopback is; the flags below are checked while all four are still out.
  Start({"--delay-ms", "300"});
  f.Step();  // the start step registers and starts the four fetches
  ASSERT_NE(DataParser::Instance(), nullptr);
  EXPECT_TRUE(Parser().birdsDownloading && Parser().seasonsDownloading && Parser().routesDownloading &&
              Parser().environmentsDownloading);
  EXPECT_TRUE(Parser().IsDownloading());
  EXPECT_FALSE(Parser().AllDownloadsComplete());
  EXPECT_FALSE(log.Contains("TOTAL SIZE")) << "no total while feeds are missing";

  ASSERT_TRUE(FeedsSettled());
  EXPECT_TRUE(Parser().birdsDownloaded && Parser().seasonsDownloaded && Parser().routesDownloaded &&
              Parser().environmentsDownloaded);
  // 2000 + 64 + 4300 = 6364, from the claimed sizes and not from the bytes served.
  EXPECT_EQ(Parser().sizeOfPhotos, kBirdsSize + kSeasonsSize + kRoutesSize);
  EXPECT_TRUE(Parser().AllDownloadsComplete());
  EXPECT_EQ(log.Count("TOTAL SIZE " + std::to_string(kBirdsSize + kSeasonsSize + kRoutesSize)), 1);
  for (const char* line : {" Photo size 1200", " Photo size 800", " Photo size 64", " Photo size 4300"})
    EXPECT_EQ(log.Count(line), 1) << line;
  EXPECT_EQ(stores.birds.birds->size(), 2u);
  EXPECT_EQ(stores.seasons.seasons->size(), 1u);
  ASSERT_EQ(stores.routes.routes->size(), 1u);
  EXPECT_EQ(stores.environments.environments->size(), 1u);

  // Every requested media file arrives: two bird icons, a season icon, two photos, one guide.
  ASSERT_TRUE(RunUntil([] { return APICaller::Instance()->downloadedImagesCount == 6; }));
  // Settled feeds do not imply loaded media, so the icon is read only after the wait for all six
  // files.
  EXPECT_EQ((*stores.birds.birds)[0]->icon->width(), 8);
  EXPECT_EQ((*stores.routes.routes)[0]->routeObjects[0]->photos.size(), 2u);
  EXPECT_FALSE((*stores.routes.routes)[0]->routeObjects[0]->lt_audio.empty());

  // A received feed is not fetched again.
  auto birds = stores.birds.birds;
  Parser().InitialDownload();
  EXPECT_FALSE(Parser().IsDownloading());
  EXPECT_EQ(stores.birds.birds, birds);
}

// A feed of many objects fills its store a bounded slice a frame, in feed order, and counts as
// received only once the store is full.
TEST_F(DataParserTest, ALargeRoutesFeedFillsItsStoreInSlicesOverFrames) {
  // Each route counts as 1 + 4 = 5 records, so the feed holds 300.
  constexpr int kRoutes = 60, kObjectsPerRoute = 4;
  std::string routes = R"({"data":[)";
  for (int r = 0; r < kRoutes; ++r) {
    routes += (r ? "," : "") + std::string(R"({"id":)") + std::to_string(r + 1) + R"(,"routeobjs":[)";
    // Object ids stay unique because a route has fewer than ten: route index 3 gets 30 to 33.
    for (int o = 0; o < kObjectsPerRoute; ++o)
      routes += (o ? "," : "") + std::string(R"({"id":)") + std::to_string(r * 10 + o) + "}";
    routes += "]}";
  }
  WriteFeeds({kBirds, kSeasons, routes + "]}", kEnvironments});
  Start();
  std::size_t seen = 0, partialFrames = 0;
  const bool settled = RunUntil([&] {
    // RunUntil calls this once before each step, so now - seen is the number of routes added by a
    // single frame.
    const std::size_t now = stores.routes.routes->size();
    // A route is never split, so a frame may overrun its limit: one started with a single record
    // left adds five, four too many. That is why kObjectsPerRoute is added to the bound.
    EXPECT_LE((now - seen) * (1 + kObjectsPerRoute), DataParser::kRecordsPerFrame + kObjectsPerRoute)
        << "records built in one frame";
    if (now > 0 && now < std::size_t{kRoutes}) {
      ++partialFrames;
      EXPECT_TRUE(Parser().routesDownloading);
      EXPECT_FALSE(Parser().routesDownloaded);
    }
    seen = now;
    return DataParser::Instance() && !DataParser::Instance()->IsDownloading();
  });
  ASSERT_TRUE(settled);
  // Also guards the flag checks inside the loop, which would never have run if the store had
  // jumped from empty to full.
  EXPECT_GT(partialFrames, 0u) << "the store was filled in one frame";
  EXPECT_TRUE(Parser().routesDownloaded);
  ASSERT_EQ(stores.routes.routes->size(), std::size_t{kRoutes});
  for (int r = 0; r < kRoutes; ++r) {
    EXPECT_EQ((*stores.routes.routes)[r]->id, r + 1);
    EXPECT_EQ((*stores.routes.routes)[r]->routeObjects.size(), std::size_t{kObjectsPerRoute});
  }
}

TEST_F(DataParserTest, UndecodableFeedsStayNotReceivedAndAreFetchedAgainLater) {
  // An empty seasons feed counts as received; a routes body whose "data" is not a list and a page
  // that is not JSON do not.
  WriteFeeds({kBirds, R"({"data":[]})", R"({"data":{"id":1}})", "<html>not json</html>"});
  Start();
  ASSERT_TRUE(FeedsSettled());
  EXPECT_TRUE(Parser().birdsDownloaded && Parser().seasonsDownloaded);
  EXPECT_FALSE(Parser().routesDownloaded);
  EXPECT_FALSE(Parser().environmentsDownloaded);
  // Neither downloading nor downloaded is the state that lets the next InitialDownload fetch a
  // feed again.
  EXPECT_FALSE(Parser().routesDownloading || Parser().environmentsDownloading);
  EXPECT_FALSE(Parser().AllDownloadsComplete());
  EXPECT_EQ(log.Count("Failed to get Routes data"), 1);
  EXPECT_EQ(log.Count("Failed to get Environments data"), 1);
  EXPECT_TRUE(stores.routes.routes->empty());
  EXPECT_TRUE(stores.seasons.seasons->empty());
  // Only the birds' 2000 counts: the empty seasons list adds 0 and the two failed feeds add
  // nothing.
  EXPECT_EQ(Parser().sizeOfPhotos, kBirdsSize);

  WriteFeeds({kBirds, kSeasons, kRoutes, kEnvironments});
  auto birds = stores.birds.birds;
  auto seasons = stores.seasons.seasons;
  // The flags go up inside this call, with no frame between, so the wait below cannot end before
  // the new fetches have run.
  Parser().InitialDownload();
  EXPECT_TRUE(Parser().routesDownloading && Parser().environmentsDownloading);
  EXPECT_FALSE(Parser().birdsDownloading || Parser().seasonsDownloading);
  ASSERT_TRUE(FeedsSettled());
  EXPECT_TRUE(Parser().AllDownloadsComplete());
  EXPECT_EQ(stores.birds.birds, birds) << "received stores are neither cleared nor refilled";
  EXPECT_EQ(stores.seasons.seasons, seasons);
  // The server now offers one season, but the empty feed was already accepted, so it is not asked
  // for again.
  EXPECT_TRUE(stores.seasons.seasons->empty());
  EXPECT_EQ(stores.routes.routes->size(), 1u);
  // 2000 + 4300 = 6300; the 64 of the new seasons body is missing because that feed was not
  // fetched.
  EXPECT_EQ(Parser().sizeOfPhotos, kBirdsSize + kRoutesSize) << "grows by the routes only";
}

// A hotel Wi-Fi answers every address with its login page and status 200: the good cached feeds
// must stay and serve this run, while a feed that does decode still replaces its cached copy.
TEST_F(DataParserTest, AnswersThatAreNotTheFeedNeitherReplaceNorHideTheCachedCopy) {
  // One bird here against two in the served feed, so the size of the store tells which copy was
  // used.
  const std::string oldBirds =
      R"({"data":[{"id":7,"name_lt":"Gandras","visual":)" + Media(301, "stork.jpg", 1200) + "}]}";
  // File names follow the cache's rule for text, "caching" + feed name + ".json", and lie directly
  // in the data folder.
  const std::vector<std::pair<std::string, std::string>> cached = {
      {"cachingbirds.json", oldBirds},
      {"cachingconventional-signs.json", kSeasons},
      {"cachingroutes.json", kRoutes},
      {"cachinggamemaps.json", kEnvironments}};
  for (const auto& [name, body] : cached) std::ofstream(data.path() / name, std::ios::binary) << body;
  const std::string portal = "<html><title>Hotel Wi-Fi</title><form>Room number</form></html>";
  // Three ways of not being the feed: a page that is not JSON, a "data" that is an object instead
  // of a list, and valid JSON without "data". Only birds gets a real answer.
  WriteFeeds({kBirds, portal, R"({"data":{"login":"required"}})", R"({"status":"login required"})"});
  Start();
  ASSERT_TRUE(FeedsSettled());
  // Feeds served from the cache count as received, so the run is complete although three answers
  // were rejected.
  EXPECT_TRUE(Parser().AllDownloadsComplete());
  EXPECT_EQ(stores.birds.birds->size(), 2u) << "the fresh birds feed is used";
  EXPECT_EQ(stores.seasons.seasons->size(), 1u);
  EXPECT_EQ(stores.routes.routes->size(), 1u);
  EXPECT_EQ(stores.environments.environments->size(), 1u);
  for (const char* feed : {"conventional-signs", "routes", "gamemaps"})
    EXPECT_EQ(log.Count("The answer from " + server->baseUrl() + "api/v1/" + feed +
                        " is not the feed; the cached copy is kept"),
              1)
        << feed;
  f.Step(0.2);  // past the deferred cache write
  f.Step(0.2);
  // The files are read back only after this, as a write still under way could show old or partial
  // content.
  f.engine.Shutdown();  // the run ends: every cache write begun is done
  EXPECT_EQ(platform::Files::ReadText((data.path() / "cachingbirds.json").string()), kBirds);
  // Starts at 1 because the birds file, at index 0, was rightly replaced and is checked above. The
  // others must still hold exactly what was put there.
  for (std::size_t i = 1; i < cached.size(); ++i)
    EXPECT_EQ(platform::Files::ReadText((data.path() / cached[i].first).string()), cached[i].second)
        << cached[i].first;
}

TEST_F(DataParserTest, WithoutServerOrCacheEveryFeedFailsAndIsRetried) {
  // The flag pairs a path with a status, and all four feeds lie below that path. The data folder
  // starts empty, so there is no cached copy to fall back on.
  Start({"--fail", "/api/v1/=503"});
  ASSERT_TRUE(FeedsSettled());
  for (const char* line : {"Failed to get Bird data", "Failed to get Seasons data",
                           "Failed to get Routes data", "Failed to get Environments data"})
    EXPECT_EQ(log.Count(line), 1) << line;
  EXPECT_FALSE(Parser().AllDownloadsComplete());
  EXPECT_EQ(Parser().sizeOfPhotos, 0);

  Parser().InitialDownload();
  EXPECT_TRUE(Parser().birdsDownloading && Parser().seasonsDownloading && Parser().routesDownloading &&
              Parser().environmentsDownloading);
  ASSERT_TRUE(FeedsSettled());
  // The log is not cleared in between, so 2 means one failure from the first round and one from
  // the retry.
  EXPECT_EQ(log.Count("Failed to get Bird data"), 2);
}

TEST_F(DataParserTest, ReloadedStartSceneKeepsTheFirstCoordinator) {
  Start();
  ASSERT_TRUE(FeedsSettled());
  DataParser* first = DataParser::Instance();
  auto routes = stores.routes.routes;
  // Runs the registered builder again, which adds a second coordinator tied to the same stores.
  // The first must survive the load, and the newcomer must give way without touching its data.
  f.engine.scenes().LoadScene("Start");
  // The outcome is checked after two frames, which gives the new component its start step, the
  // point where it would otherwise begin fetching.
  f.Steps(2, 0.02);
  EXPECT_EQ(platform::FindObjectsOfType<DataParser>().size(), 1u);
  EXPECT_EQ(DataParser::Instance(), first);
  EXPECT_FALSE(first->IsDownloading()) << "the newcomer starts no fetch";
  EXPECT_TRUE(first->AllDownloadsComplete());
  EXPECT_EQ(stores.routes.routes, routes);
}

}  // namespace
}  // namespace glendrow::content
