// The content stores filled from decoded feeds: the storage addresses and caching keys of the
// media they request, the size sums, the records' handling of delivered and failed files, and
// clears that leave old lists to their holders. Media come through the real API client and
// queues, answered by the scripted HTTP client with real JPEG bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "content/APICaller.h"
#include "content/ContentStores.h"
#include "content/FeedDecoder.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/services/http/ScriptedHttp.h"
#include "platform/services/storage/Files.h"
#include "platform/services/storage/PreferenceStore.h"
#include "support/JpegBytes.h"
#include "support/TempDir.h"

namespace glendrow::content {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Urls = std::vector<std::string>;

// The trailing slash matters because "storage/" is appended directly. A media address is then
// kStorage, the media id, a slash and the file name: id 301 with stork.jpg gives
// storage/301/stork.jpg.
const std::string kBase = "http://127.0.0.1:9/";
const std::string kStorage = kBase + "storage/";

// A real JPEG of the given size.
Bytes Jpeg(int width, int height) {
  // Three bytes per pixel, all the same grey. The cast comes first so that the whole product is
  // computed as size_t. Tests give their images different dimensions and later recognise a decoded
  // picture by its width or height.
  return test::EncodeJpeg(Bytes(std::size_t(width) * height * 3, 0x80), width, height);
}

// Builds one media entry of a feed. The arguments are pasted in unescaped, so they must not
// contain quotes or backslashes. The size is only what the feed declares and need not match the
// bytes that are served.
std::string Media(int id, const std::string& file, int size,
                  const std::string& updated = "2024-01-01 10:00:00") {
  return R"({"id":)" + std::to_string(id) + R"(,"file_name":")" + file + R"(","size":)" +
         std::to_string(size) + R"(,"updated_at":")" + updated + R"(","mime_type":"image/jpeg"})";
}

// Wires the services to the stores under test. Feed records go into a store, which asks APICaller
// for media; each engine frame polls the scripted client, and the answers come back to the
// records. Tests therefore script their responses first, update the stores next, and call Settle
// before reading any media.
class StoresTest : public ::testing::Test {
 protected:
  StoresTest() {
    APICaller::SetBaseAddress(kBase);
    // The members are fully built before this body runs, so their addresses can be handed out as
    // the global instances. They are installed before the APICaller component is created.
    platform::Files::SetInstance(&files);
    platform::PreferenceStore::SetInstance(&prefs);
    platform::Http::SetInstance(&http);
    // Scripted answers advance only when polled, and this hook ties the polling to the Requests
    // phase of every frame. Without it Settle would run until its deadline.
    f.engine.AddHook(platform::FramePhase::Requests, [this] { http.Poll(); });
    platform::GameObject::Create("API").AddComponent<APICaller>();
  }
  ~StoresTest() override {
    // This body runs before any member is destroyed, so the global pointers are dropped while
    // their targets still exist.
    platform::Http::SetInstance(nullptr);
    platform::PreferenceStore::SetInstance(nullptr);
    platform::Files::SetInstance(nullptr);
  }

  // Frames until both media queues are idle; files are written on worker threads, so this
  // also waits a little real time between frames. The bound is generous for a loaded machine.
  void Settle() {
    // A steady clock keeps the deadline unaffected by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (Busy() && std::chrono::steady_clock::now() < deadline) {
      f.Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Reached either idle or past the deadline. A fatal assertion returns from this helper only,
    // and the test that called it carries on with the failure recorded.
    ASSERT_FALSE(Busy());
  }
  bool Busy() const {
    // Answered, not only downloaded: a frame answers only its share of what is ready.
    return !APICaller::Instance()->MediaQueuesIdle();
  }
  // Keeps the order of the requests and their repeats, so an address fetched twice appears twice.
  Urls Requested(const std::string& suffix) const {
    Urls urls;
    for (const auto& url : http.requestedUrls())
      if (url.ends_with(suffix)) urls.push_back(url);
    return urls;
  }

  // Declaration order matters: the files and preferences take their paths from the directory, so
  // it comes first. Destruction runs backwards, which lets the stores and the engine go before the
  // client, the services and the directory they use.
  test::TempDir dir;
  platform::Files files{dir.str(), dir.str() + "/assets/"};
  platform::PreferenceStore prefs{dir.path() / "preferences.json"};
  platform::ScriptedHttp http;
  test::EngineFixture f;
  ContentStores stores;
};

TEST_F(StoresTest, BirdsAndSeasonsRequestTheirIconsOnly) {
  http.Respond(kStorage + "301/stork.jpg", Jpeg(40, 30));
  http.Respond(kStorage + "302/gull.jpg", Jpeg(20, 10));
  http.Respond(kStorage + "401/spring.jpg", Jpeg(16, 16));
  // The stork has a further photo, 900, with no scripted response, while the gull lacks
  // descriptions and photos altogether, so both a full and a sparse record are decoded.
  auto birds = FeedDecoder::DecodeBirds(R"({"data":[
      {"id":7,"name_lt":"Gandras","name_en":"Stork","description_lt":"Ilgakojis","description_en":"Long legs",
       "photos":[)" + Media(900, "extra.jpg", 5000) +
                                        R"(],"visual":)" + Media(301, "stork.jpg", 1200) + R"(},
      {"id":8,"name_lt":"Kiras","name_en":"Gull","visual":)" +
                                        Media(302, "gull.jpg", 800, "t2") + "}]}");
  auto seasons =
      FeedDecoder::DecodeSeasons(R"({"data":[{"id":3,"name_lt":"Pavasaris","name_en":"Spring","icon":)" +
                                 Media(401, "spring.jpg", 64) + "}]}");
  ASSERT_TRUE(birds && seasons);
  for (const auto& bird : birds->data) stores.birds.updateBirdData(bird);
  for (const auto& season : seasons->data) stores.seasons.updateSeasonData(season);
  Settle();

  // The whole list is compared, so this also fixes the order: birds as they stand in the feed,
  // then the season.
  EXPECT_EQ(http.requestedUrls(),
            (Urls{kStorage + "301/stork.jpg", kStorage + "302/gull.jpg", kStorage + "401/spring.jpg"}))
      << "a bird's further photos are never requested";
  ASSERT_EQ(stores.birds.birds->size(), 2u);
  const BirdData& stork = *(*stores.birds.birds)[0];
  EXPECT_EQ(stork.name_en, "Stork");
  EXPECT_EQ(stork.description_lt, "Ilgakojis");
  EXPECT_EQ(stork.photos, (std::vector<PhotoData>{{"extra.jpg", "2024-01-01 10:00:00", 900}}));
  EXPECT_EQ(stork.birdIcon, (PhotoData{"stork.jpg", "2024-01-01 10:00:00", 301}));
  // The sum uses the size declared in the feed, 1200, not the length of the JPEG that was served;
  // the further photo's 5000 is left out.
  EXPECT_EQ(stork.photoSize, 1200) << "only the visual counts";
  ASSERT_TRUE(stork.icon);
  EXPECT_EQ(stork.icon->width(), 40);
  EXPECT_EQ(stork.icon->height(), 30);
  // The key ends in the bird's id, 8, not the media id, 302. Its value is the updated_at text
  // exactly as the feed gave it.
  EXPECT_EQ(prefs.GetString("UPDATED_IMAGE_BIRD_8"), "t2");
  EXPECT_TRUE(prefs.HasKey("CACHED_IMAGE_BIRD_7"));

  const SeasonData& spring = *(*stores.seasons.seasons)[0];
  EXPECT_EQ(spring.sizeOfPhotos, 64);
  EXPECT_EQ(spring.seasonIcon.id, 401);
  ASSERT_TRUE(spring.icon);
  EXPECT_EQ(spring.icon->width(), 16);
  EXPECT_TRUE(prefs.HasKey("CACHED_IMAGE_SEASON_3"));
  EXPECT_EQ(APICaller::Instance()->downloadedImagesCount, 3);
  EXPECT_EQ(stores.birds.requestedMediaCount(), 2) << "one icon per bird, its further photos not";
  EXPECT_EQ(stores.seasons.requestedMediaCount(), 1);
  stores.birds.clearBirds();
  stores.seasons.clearSeasons();
  EXPECT_EQ(stores.birds.requestedMediaCount() + stores.seasons.requestedMediaCount(), 0);
}

TEST_F(StoresTest, RouteObjectsRequestPhotosThenGuidesAndSumTheirSizes) {
  http.Respond(kStorage + "11/a.jpg", Jpeg(30, 20));
  http.Respond(kStorage + "12/b.jpg", Bytes{}, 404);  // the second photo fails
  http.Respond(kStorage + "13/c.jpg", Jpeg(50, 20));
  http.Respond(kStorage + "14/gidas.mp3", Bytes{1, 2, 3});
  http.Respond(kStorage + "21/solo.jpg", Jpeg(8, 8));
  std::string photos =
      "[" + Media(11, "a.jpg", 100) + "," + Media(12, "b.jpg", 200) + "," + Media(13, "c.jpg", 300) + "]";
  // The English guide has an empty file name but a declared size of 9999, so counting it by
  // mistake would give 14599 instead of 4600.
  std::string marsh = R"({"id":5,"name_lt":"Pelkė","name_en":"Marsh","latitude":55.5,"longitude":21.25,
      "enviroment_id":3,"paukstis_id":7,"sutartiniai_zenklais":[{"id":3},{"id":1}],"nuotraukos":)" +
                      photos + R"(,"lt_audio":)" + Media(14, "gidas.mp3", 4000) + R"(,"en_audio":)" +
                      Media(0, "", 9999) + "}";
  // The dune covers two more ways to have no guide: an explicit null for Lithuanian and no English
  // field at all.
  std::string dune = R"({"id":6,"nuotraukos":[)" + Media(21, "solo.jpg", 50) + R"(],"lt_audio":null})";
  // The marsh appears in routes 1 and 3 so that its second copy meets media already fetched. Route
  // 2 has no object list, which must decode as an empty one.
  auto routes = FeedDecoder::DecodeRoutes(R"({"data":[
      {"id":1,"name_lt":"Pajūris","name_en":"Seaside","routeobjs":[)" +
                                          marsh + "," + dune + R"(]},
      {"id":2,"name_en":"Empty"},
      {"id":3,"routeobjs":[)" + marsh + "]}]}");
  ASSERT_TRUE(routes);
  for (const auto& route : routes->data) stores.routes.updateRouteData(route);
  Settle();

  // Photo 12 comes up again at the end because its failure left nothing in the cache, so the copy
  // in route 3 has to ask once more.
  EXPECT_EQ(Requested(".jpg"), (Urls{kStorage + "11/a.jpg", kStorage + "12/b.jpg", kStorage + "13/c.jpg",
                                     kStorage + "21/solo.jpg", kStorage + "12/b.jpg"}))
      << "photos by position; the object's copy in route 3 is served from the cache except the failed one";
  EXPECT_EQ(Requested(".mp3"), (Urls{kStorage + "14/gidas.mp3"})) << "no request for a guide without a file";

  const auto& list = *stores.routes.routes;
  ASSERT_EQ(list.size(), 3u);
  const RouteSubCategory& object = *list[0]->routeObjects[0];
  EXPECT_EQ(object.name_lt, "Pelkė");
  EXPECT_EQ(object.latitude, 55.5);
  EXPECT_EQ(object.longitude, 21.25);
  EXPECT_EQ(object.enviroment_id, 3);
  EXPECT_EQ(object.bird_id, 7);
  EXPECT_EQ(object.season_ids, (std::vector<std::int32_t>{3, 1}));
  EXPECT_EQ(object.photosData.size(), 3u);
  // The metadata keeps all three entries while the images hold only those that arrived, so
  // positions no longer correspond after a failure: c.jpg is third in photosData but photos[1].
  ASSERT_EQ(object.photos.size(), 2u) << "the failed photo is missing";
  EXPECT_EQ(object.photos[0]->width(), 30);
  EXPECT_EQ(object.photos[1]->width(), 50);
  // Declared sizes are summed whether or not the download succeeds, so the failed photo's 200 is
  // included and the total is 4600.
  EXPECT_EQ(object.sizeOfMedia, 100 + 200 + 300 + 4000) << "the English guide has no file and does not count";
  EXPECT_TRUE(std::filesystem::exists(object.lt_audio));
  EXPECT_EQ(object.en_audio, "");
  EXPECT_TRUE(object.en_audio_data.path.empty());

  const RouteSubCategory& noGuides = *list[0]->routeObjects[1];
  EXPECT_EQ(noGuides.sizeOfMedia, 50);
  EXPECT_EQ(noGuides.lt_audio, "");
  // A route adds up its objects' media: 4600 for the marsh and 50 for the dune make 4650.
  EXPECT_EQ(list[0]->sizeOfPhotos, 4600 + 50);
  EXPECT_EQ(list[1]->sizeOfPhotos, 0);
  EXPECT_TRUE(list[1]->routeObjects.empty());

  // Each route gets its own record for the same object id, yet both records point to the one
  // cached guide file.
  const RouteSubCategory& copy = *list[2]->routeObjects[0];
  EXPECT_NE(&copy, &object);
  EXPECT_EQ(copy.photos.size(), 2u);
  EXPECT_EQ(copy.lt_audio, object.lt_audio);

  // Photo keys carry the object id and the position in the feed. The third photo keeps position 2
  // although the one before it failed, and that failed position gets no key.
  for (const char* key : {"CACHED_IMAGE_OBJECT_5_0", "CACHED_IMAGE_OBJECT_5_2", "CACHED_IMAGE_OBJECT_6_0",
                          "CACHED_AUDIO_OBJECT_AUDIO_5_lt"})
    EXPECT_TRUE(prefs.HasKey(key)) << key;
  EXPECT_FALSE(prefs.HasKey("CACHED_IMAGE_OBJECT_5_1"));
  EXPECT_FALSE(prefs.HasKey("CACHED_AUDIO_OBJECT_AUDIO_5_en"));
  // Asked of the queues, failed or cached ones included: the marsh twice (3 photos and its
  // Lithuanian guide), the dune's one photo; a guide without a file is not asked for.
  EXPECT_EQ(stores.routes.requestedMediaCount(), 4 + 1 + 4);
  // Answers from the cache and the audio guide count too, despite the counter's name: nine
  // requests less two failures leave seven.
  EXPECT_EQ(APICaller::Instance()->downloadedImagesCount, 4 + 1 + 4 - 2) << "b.jpg failed both times";
  stores.routes.clearRoutes();
  EXPECT_EQ(stores.routes.requestedMediaCount(), 0) << "a clear starts the count afresh";
}

TEST_F(StoresTest, ClearingReplacesTheListAndLeavesTheOldOneToItsHolders) {
  auto environments =
      FeedDecoder::DecodeEnvironments(R"({"data":[{"id":1,"name_lt":"Miškas","name_en":"Forest"}]})");
  auto routes = FeedDecoder::DecodeRoutes(R"({"data":[{"id":4,"name_en":"Forest path"}]})");
  ASSERT_TRUE(environments && routes);
  stores.environments.updateEnvironmentData(environments->data[0]);
  stores.routes.updateRouteData(routes->data[0]);
  // Taken before the clear, so that the checks below can tell a replaced list from one emptied in
  // place, which would show a size of 0 here as well.
  auto oldEnvironments = stores.environments.environments;
  auto oldRoutes = stores.routes.routes;

  stores.environments.clearEnvironments();
  stores.routes.clearRoutes();
  // These two stores were never filled, so clearing them also exercises a clear on an empty store.
  stores.birds.clearBirds();
  stores.seasons.clearSeasons();
  EXPECT_TRUE(stores.environments.environments->empty());
  EXPECT_TRUE(stores.routes.routes->empty());
  // Adding the same decoded route again must build a new record in the new list; the old list
  // stays at one entry and keeps its own record.
  stores.routes.updateRouteData(routes->data[0]);
  ASSERT_EQ(oldEnvironments->size(), 1u);
  EXPECT_EQ((*oldEnvironments)[0]->name_en, "Forest");
  ASSERT_EQ(oldRoutes->size(), 1u);
  EXPECT_NE((*oldRoutes)[0], (*stores.routes.routes)[0]);
  EXPECT_TRUE(http.requestedUrls().empty()) << "habitats and routes without objects need no media";
}

// Calls the delivery methods directly, without queues or frames. They take the path of a file on
// disk, and an empty path stands for a failed download.
TEST_F(StoresTest, RecordsDecodeDeliveredFilesAndIgnoreFailedOnes) {
  std::string path = dir.str() + "/photo.jpg";
  Bytes jpeg = Jpeg(64, 48);
  // The temporary stream is closed at the end of this statement, so the file is complete before a
  // record reads it. Binary mode keeps the bytes unaltered on every platform.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(jpeg.data()), jpeg.size());
  BirdData bird;
  SeasonData season;
  bird.OnPhotoReceived("");
  season.OnPhotoReceived("");
  EXPECT_FALSE(bird.icon);
  EXPECT_FALSE(season.icon);
  bird.OnPhotoReceived(path);
  season.OnPhotoReceived(path);
  ASSERT_TRUE(bird.icon && season.icon);
  EXPECT_EQ(bird.icon->width(), 64);
  EXPECT_EQ(season.icon->height(), 48);
  bird.OnPhotoReceived("");
  EXPECT_TRUE(bird.icon) << "a failed answer keeps what the record had";

  // Created without any media data, so whatever the record holds afterwards came from the calls
  // below. The empty photo path adds no entry, which leaves exactly one image.
  auto object = RouteSubCategory::Create("", "", "", "", 1, 0, 0, 0, 0, {}, {}, {}, {});
  object->OnPhotoReceived("");
  object->OnPhotoReceived(path);
  object->OnLtAudioReceived("");
  // Audio is kept as a path rather than decoded, so the delivered text is stored as it is.
  object->OnEnAudioReceived("/x/guide.mp3");
  ASSERT_EQ(object->photos.size(), 1u);
  EXPECT_EQ(object->photos[0]->width(), 64);
  EXPECT_EQ(object->lt_audio, "");
  EXPECT_EQ(object->en_audio, "/x/guide.mp3");
}

}  // namespace
}  // namespace glendrow::content
