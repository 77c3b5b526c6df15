// Runs the built sample content generator into temp folders and checks what it wrote the way the
// app and the content server will read it: the feeds' shape, the media files behind every record,
// real JPEG and PNG headers, Lithuanian texts, and the counts of the benchmark mode.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/FeedDecoder.h"
#include "content/RoutesData.h"
#include "platform/services/locale/Culture.h"
#include "platform/services/location/GpxTrack.h"
#include "state/ArrivalWalk.h"
#include "state/RouteFacts.h"
#include "support/TempDir.h"

// RunTool starts the generator as a child process, and the helpers below read the feeds and media
// files back from its output folder so that tests can compare the two. The SampleContentTest cases
// share one run made before the first of them, so they must only read that folder. The large-mode
// and argument tests use folders of their own because they overwrite output or expect failure. The
// child is given this process's environment, which matters where a test looks at PATH.
extern char** environ;

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Bytes = std::vector<unsigned char>;

// The folder macro must be a string literal, since the two parts are joined at compile time.
const std::string kTool = GLENDROW_BINARY_DIR "/tools/sample-content/glendrow-sample-content";
const std::vector<std::string> kEndpoints = {"birds", "routes", "conventional-signs", "gamemaps"};

// Returns the tool's exit code, or -1 when it could not be started or was ended by a signal. Exit
// codes run from 0 to 255, so -1 cannot be mistaken for one.
int RunTool(const std::vector<std::string>& arguments) {
  // The array borrows the strings' own buffers, which outlive the spawn call. The casts only
  // satisfy the C signature; posix_spawn does not write to the arguments.
  std::vector<char*> argv{const_cast<char*>(kTool.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  // posix_spawn returns its error number rather than setting errno, and takes a full path without
  // searching PATH.
  int started = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty vector, not an error, so callers notice it through
// the checks on the content.
Bytes ReadBytes(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(stream), {});
}

// The feed's "data" array; null (and a test failure) when the body is not {"data": [...]}.
json ReadFeed(const fs::path& out, const std::string& endpoint) {
  Bytes bytes = ReadBytes(out / "api" / "v1" / (endpoint + ".json"));
  // The last argument turns exceptions off: broken or empty input gives a discarded value, which
  // is_object then rejects along with other wrong shapes.
  json body = json::parse(bytes.begin(), bytes.end(), nullptr, false);
  if (!body.is_object() || !body.contains("data") || !body["data"].is_array()) {
    ADD_FAILURE() << endpoint << " is not a JSON object with a data array";
    // Looping over a null json value runs zero times, so callers that iterate go on without a
    // crash while the failure stays recorded.
    return nullptr;
  }
  return body["data"];
}

// The record is a copy, because the feed it came from is gone once the collecting loop ends. The
// owner is only a label for failure messages.
struct MediaRecord {
  json record;
  std::string owner;
};

// Every media record of all four feeds, empty ones included.
std::vector<MediaRecord> AllMedia(const fs::path& out) {
  std::vector<MediaRecord> media;
  for (const json& bird : ReadFeed(out, "birds")) {
    media.push_back({bird["visual"], "bird " + bird["id"].dump()});
    for (const json& photo : bird["photos"]) media.push_back({photo, "bird photo"});
  }
  for (const json& season : ReadFeed(out, "conventional-signs")) {
    media.push_back({season["icon"], "season " + season["id"].dump()});
  }
  for (const json& route : ReadFeed(out, "routes")) {
    for (const json& object : route["routeobjs"]) {
      std::string owner = "object " + object["id"].dump();
      for (const json& photo : object["nuotraukos"]) media.push_back({photo, owner + " photo"});
      // Both languages are added even when one has no recording; the storage check below depends
      // on seeing those empty records to test their size.
      media.push_back({object["lt_audio"], owner + " lt_audio"});
      media.push_back({object["en_audio"], owner + " en_audio"});
    }
  }
  return media;
}

// Flattens the routes into one list in feed order, as copies that outlive the parsed feed.
std::vector<json> AllObjects(const fs::path& out) {
  std::vector<json> objects;
  for (const json& route : ReadFeed(out, "routes")) {
    for (const json& object : route["routeobjs"]) objects.push_back(object);
  }
  return objects;
}

// Width and height from a JPEG's start-of-frame segment; false when the bytes are no JPEG.
bool JpegSize(const Bytes& bytes, int& width, int& height) {
  if (bytes.size() < 4 || bytes[0] != 0xff || bytes[1] != 0xd8) return false;
  std::size_t at = 2;
  // Each segment is 0xff, a marker byte and a big-endian length. The bound keeps the furthest
  // read, at + 8, inside the data; a walk that runs out or meets another byte ends in false.
  while (at + 9 < bytes.size() && bytes[at] == 0xff) {
    unsigned marker = bytes[at + 1];
    std::size_t length = (bytes[at + 2] << 8) | bytes[at + 3];
    if (marker >= 0xc0 && marker <= 0xc3) {
      // Byte at + 4 is the sample precision, so the height starts at + 5 and the width at + 7. A
      // height of 1200 is stored as 04 b0: 4 * 256 + 176.
      height = (bytes[at + 5] << 8) | bytes[at + 6];
      width = (bytes[at + 7] << 8) | bytes[at + 8];
      return true;
    }
    // The length counts its own two bytes but not the marker's. A first segment of length 16 at
    // offset 2 therefore puts the next one at 2 + 2 + 16 = 20.
    at += 2 + length;
  }
  return false;
}

bool IsRgbaPng(const Bytes& bytes) {
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // The size test comes first so that the ranges after it exist. After the 8 signature bytes and a
  // 4-byte length comes the chunk name at 12, and byte 25 is the colour type, where 6 means RGB
  // with alpha.
  return bytes.size() > 26 && Bytes(bytes.begin(), bytes.begin() + 8) == signature &&
         std::string(bytes.begin() + 12, bytes.begin() + 16) == "IHDR" && bytes[25] == 6;
}

// An unset PATH counts as empty and gives false; empty entries between colons are skipped rather
// than read as the current folder.
bool OnPath(const std::string& program) {
  std::stringstream folders(std::getenv("PATH") ? std::getenv("PATH") : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    if (!folder.empty() && access((fs::path(folder) / program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// Every non-empty media record names a file at storage/<id>/<file name> of exactly its size, ids are
// unique, and the storage holds no file that no record names.
void ExpectMediaMatchesStorage(const fs::path& out) {
  std::set<int> ids;
  std::set<fs::path> referenced;
  for (const MediaRecord& media : AllMedia(out)) {
    const json& record = media.record;
    SCOPED_TRACE(media.owner);
    ASSERT_TRUE(record.is_object());
    std::string fileName = record.value("file_name", "");
    if (fileName.empty()) {
      // The default of -1 makes a record without any size fail too. Empty records stop here, so
      // their ids take no part in the uniqueness check.
      EXPECT_EQ(record.value("size", -1), 0);
      continue;
    }
    int id = record["id"].get<int>();
    EXPECT_TRUE(ids.insert(id).second) << "media id " << id << " used twice";
    // A slash in the name would put the file deeper than storage/<id>/, and the path check alone
    // would still accept it.
    EXPECT_EQ(fileName.find('/'), std::string::npos);
    fs::path path = out / "storage" / std::to_string(id) / fileName;
    ASSERT_TRUE(fs::is_regular_file(path)) << path;
    EXPECT_EQ(static_cast<std::int64_t>(fs::file_size(path)), record["size"].get<std::int64_t>()) << path;
    EXPECT_FALSE(record.value("updated_at", "").empty());
    // Built from the same out folder that the walk below starts from, so the two spell each path
    // alike and the set lookup can match.
    referenced.insert(path);
  }
  // The reverse direction: the loop above finds records without files, this one finds files
  // without records, such as leftovers of an earlier run.
  for (const auto& entry : fs::recursive_directory_iterator(out / "storage")) {
    if (entry.is_regular_file()) {
      EXPECT_TRUE(referenced.count(entry.path())) << "stray file " << entry.path();
    }
  }
}

// Runs the generator once for the whole suite, as the photos make each run costly to repeat. The
// folder is a pointer so that it can be made before the first test and deleted after the last.
class SampleContentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new glendrow::test::TempDir;
    exitCode_ = RunTool({"--out", folder_->str()});
  }
  static void TearDownTestSuite() { delete folder_; }
  // A fatal failure here keeps the test body from running, so a failed run is reported as such and
  // not as a row of missing files.
  void SetUp() override { ASSERT_EQ(exitCode_, 0) << "the generator failed"; }
  static fs::path out() { return folder_->path(); }

  static glendrow::test::TempDir* folder_;
  static int exitCode_;
};

glendrow::test::TempDir* SampleContentTest::folder_ = nullptr;
int SampleContentTest::exitCode_ = -1;

TEST_F(SampleContentTest, FeedsHaveTheServerShapeAndConsistentReferences) {
  // The result is dropped on purpose; ReadFeed itself records a failure for a feed of the wrong
  // shape.
  for (const std::string& endpoint : kEndpoints) ReadFeed(out(), endpoint);
  std::set<int> birdIds, seasonIds, habitatIds;
  json birds = ReadFeed(out(), "birds");
  ASSERT_GE(birds.size(), 12u);
  for (const json& bird : birds) {
    for (const char* key :
         {"name_lt", "name_en", "description_lt", "description_en", "created_at", "updated_at"}) {
      EXPECT_TRUE(bird[key].is_string() && !bird[key].get<std::string>().empty()) << key;
    }
    EXPECT_TRUE(bird["photos"].is_array());
    EXPECT_TRUE(birdIds.insert(bird["id"].get<int>()).second);
  }
  for (const json& season : ReadFeed(out(), "conventional-signs")) seasonIds.insert(season["id"].get<int>());
  for (const json& habitat : ReadFeed(out(), "gamemaps")) habitatIds.insert(habitat["id"].get<int>());
  EXPECT_EQ(seasonIds, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(habitatIds, (std::set<int>{1, 2, 3, 4}));

  json routes = ReadFeed(out(), "routes");
  ASSERT_GE(routes.size(), 3u);
  // Declared outside the route loop, so object ids must be unique across all routes and not just
  // within one.
  std::set<int> objectIds;
  for (const json& route : routes) {
    EXPECT_TRUE(route["id"].is_number_integer());
    ASSERT_TRUE(route["routeobjs"].is_array());
    EXPECT_GE(route["routeobjs"].size(), 4u);
    EXPECT_LE(route["routeobjs"].size(), 6u);
    for (const json& object : route["routeobjs"]) {
      SCOPED_TRACE(object.value("name_en", "?"));
      EXPECT_TRUE(objectIds.insert(object["id"].get<int>()).second);
      EXPECT_TRUE(object["latitude"].is_number() && object["longitude"].is_number());
      EXPECT_NEAR(object["latitude"].get<double>(), 55.2, 1.4);  // within Lithuania
      EXPECT_NEAR(object["longitude"].get<double>(), 23.9, 3.0);
      // This and the habitat and season checks look up ids gathered above, so those feeds have to
      // be read before the routes.
      EXPECT_TRUE(birdIds.count(object["paukstis_id"].get<int>()));
      EXPECT_TRUE(habitatIds.count(object["enviroment_id"].get<int>()));
      ASSERT_FALSE(object["sutartiniai_zenklais"].empty());
      for (const json& sign : object["sutartiniai_zenklais"])
        EXPECT_TRUE(seasonIds.count(sign["id"].get<int>()));
      EXPECT_GE(object["nuotraukos"].size(), 2u);
      EXPECT_LE(object["nuotraukos"].size(), 4u);
      EXPECT_TRUE(object["lt_audio"].is_object() && object["en_audio"].is_object());
    }
  }
}

TEST_F(SampleContentTest, EveryMediaRecordNamesItsFileWithItsSize) {
  ExpectMediaMatchesStorage(out());
}

TEST_F(SampleContentTest, PhotosAreLargeJpegsAndIconsTransparentPngs) {
  for (const json& object : AllObjects(out())) {
    for (const json& photo : object["nuotraukos"]) {
      // The id is a number in the feed, so dump() gives its plain digits, which are the folder
      // name.
      Bytes bytes = ReadBytes(out() / "storage" / photo["id"].dump() / photo["file_name"].get<std::string>());
      int width = 0, height = 0;
      ASSERT_TRUE(JpegSize(bytes, width, height)) << photo["file_name"];
      EXPECT_EQ(width, 1600);
      EXPECT_EQ(height, 1200);
    }
  }
  std::vector<json> icons;
  for (const json& bird : ReadFeed(out(), "birds")) icons.push_back(bird["visual"]);
  for (const json& season : ReadFeed(out(), "conventional-signs")) icons.push_back(season["icon"]);
  for (const json& icon : icons) {
    Bytes bytes = ReadBytes(out() / "storage" / icon["id"].dump() / icon["file_name"].get<std::string>());
    EXPECT_TRUE(IsRgbaPng(bytes)) << icon["file_name"];
  }
}

TEST_F(SampleContentTest, LithuanianTextsKeepTheirLetters) {
  std::map<int, std::string> habitats, seasons, birds;
  for (const json& h : ReadFeed(out(), "gamemaps"))
    habitats[h["id"].get<int>()] = h["name_lt"].get<std::string>();
  for (const json& s : ReadFeed(out(), "conventional-signs"))
    seasons[s["id"].get<int>()] = s["name_lt"].get<std::string>();
  for (const json& b : ReadFeed(out(), "birds"))
    birds[b["id"].get<int>()] = b["name_lt"].get<std::string>() + "/" + b["name_en"].get<std::string>();
  EXPECT_EQ(habitats, (std::map<int, std::string>{{1, "Miškas"}, {2, "Kopos"}, {3, "Pelkė"}, {4, "Pieva"}}));
  EXPECT_EQ(seasons,
            (std::map<int, std::string>{{1, "Pavasaris"}, {2, "Vasara"}, {3, "Ruduo"}, {4, "Žiema"}}));
  EXPECT_EQ(birds[1], "Baltasis gandras/White Stork");

  std::string lithuanian;
  for (const json& b : ReadFeed(out(), "birds"))
    lithuanian += b["name_lt"].get<std::string>() + b["description_lt"].get<std::string>();
  for (const json& o : AllObjects(out()))
    lithuanian += o["name_lt"].get<std::string>() + o["description_lt"].get<std::string>();
  for (const char* letter : {"ą", "č", "ę", "ė", "į", "š", "ų", "ū", "ž", "Ž", "Č"}) {
    EXPECT_NE(lithuanian.find(letter), std::string::npos) << letter;
  }
  // Text encoded twice shows up as these lead characters.
  EXPECT_EQ(lithuanian.find("Ã"), std::string::npos);
  // For example, š is C5 A1 in UTF-8; if those bytes are taken for Latin-1 and encoded again, the
  // C5 turns into Å.
  EXPECT_EQ(lithuanian.find("Å"), std::string::npos);
}

TEST_F(SampleContentTest, AudioGuidesAreSpokenInOneOrBothLanguages) {
  int both = 0, one = 0, none = 0;
  for (const json& object : AllObjects(out())) {
    int guides = 0;
    for (const char* key : {"lt_audio", "en_audio"}) {
      const json& guide = object[key];
      if (guide["file_name"].get<std::string>().empty()) continue;
      ++guides;
      Bytes bytes = ReadBytes(out() / "storage" / guide["id"].dump() / guide["file_name"].get<std::string>());
      // The min keeps the range valid for a file shorter than four bytes, which then simply fails
      // to match. Ogg pages begin with OggS and WAV files with RIFF.
      std::string magic(bytes.begin(), bytes.begin() + std::min<std::size_t>(4, bytes.size()));
      EXPECT_TRUE(magic == "OggS" || magic == "RIFF") << guide["file_name"];
    }
    (guides == 2 ? both : guides == 1 ? one : none)++;
  }
  // Speech depends on espeak-ng being installed. With it, some objects must have both languages
  // and some just one; without it, every guide must be empty. The tool inherits this PATH, so both
  // sides look in the same folders.
  if (OnPath("espeak-ng")) {
    EXPECT_GT(both, 0);
    EXPECT_GT(one, 0);
  } else {
    EXPECT_EQ(both + one, 0);
  }
}

// The routes feed as the app reads it into its store.
void ReadRoutes(const fs::path& out, glendrow::content::RoutesData& routes) {
  Bytes bytes = ReadBytes(out / "api" / "v1" / "routes.json");
  auto root = glendrow::content::FeedDecoder::DecodeRoutes(std::string(bytes.begin(), bytes.end()));
  // ASSERT leaves only this helper, not the test that called it, which is why callers wrap the
  // call in ASSERT_NO_FATAL_FAILURE.
  ASSERT_TRUE(root);
  for (const auto& route : root->data) routes.updateRouteData(route);
}

TEST_F(SampleContentTest, RouteFactsOfTheSampleRoutes) {
  glendrow::content::RoutesData routes;
  ASSERT_NO_FATAL_FAILURE(ReadRoutes(out(), routes));
  // Lengths by the vector form of the great-circle angle on a sphere of 6371 km.
  const struct {
    int id;
    double meters;
    const char* english;
    const char* lithuanian;
  } table[] = {
      {1, 30674.50187882161, "5 objects · 30.7 km · ~7 h 40 min", "5 objektai · 30,7 km · ~7 val. 40 min"},
      {2, 13226.280858377548, "4 objects · 13.2 km · ~3 h 20 min", "4 objektai · 13,2 km · ~3 val. 20 min"},
      {3, 21618.67710728992, "4 objects · 21.6 km · ~5 h 25 min", "4 objektai · 21,6 km · ~5 val. 25 min"},
      {4, 29246.040179377454, "4 objects · 29.2 km · ~7 h 20 min", "4 objektai · 29,2 km · ~7 val. 20 min"},
  };
  // Fatal, because the loop indexes the routes by table position and would run past the end of a
  // shorter list.
  ASSERT_EQ(routes.routes->size(), std::size(table));
  for (std::size_t i = 0; i < std::size(table); ++i) {
    SCOPED_TRACE(table[i].english);
    const auto& route = *(*routes.routes)[i];
    EXPECT_EQ(route.id, table[i].id);
    const auto facts = glendrow::state::RouteFacts::Of(route);
    EXPECT_NEAR(facts.lengthInMeters, table[i].meters, 1e-3);
    // The facts are computed once and put into words twice, so Text has to follow the culture
    // current at the call: 30.7 here and 30,7 under the Lithuanian one. That locale must be
    // installed, as the std::locale constructor throws for an unknown name.
    glendrow::platform::Culture::SetCurrent(std::locale::classic());
    // The times in the table agree with 4 km/h rounded to five minutes: 13226 m takes 3.307 h,
    // about 3 h 18 min, and is shown as 3 h 20 min.
    EXPECT_EQ(facts.Text("English"), table[i].english);
    glendrow::platform::Culture::SetCurrent(std::locale("lt_LT.UTF-8"));
    EXPECT_EQ(facts.Text("Lithuanian"), table[i].lithuanian);
  }
  // The culture is set through static calls and outlives the test, so it is put back for those
  // that run later.
  glendrow::platform::Culture::Reset();
}

// The walk beside the content is a track the app's GPX reader takes, and replayed it brings the
// visitor within reach of every object of the first route, in route order, each once.
TEST_F(SampleContentTest, WalkPassesEveryObjectOfTheFirstRoute) {
  const fs::path walk = out() / "walk.gpx";
  std::string error;
  const auto track = glendrow::platform::GpxTrack::Load(walk.string(), error);
  ASSERT_TRUE(track) << error;
  glendrow::content::RoutesData routes;
  ASSERT_NO_FATAL_FAILURE(ReadRoutes(out(), routes));
  std::vector<glendrow::test::ArrivalWalk::Arrival> expected;
  // Each expected arrival pairs an object's id with its place counted from 1: the list is empty
  // when the first is added, giving 0 + 1.
  for (const auto& object : routes.routes->front()->routeObjects)
    expected.push_back({object->id, static_cast<int>(expected.size()) + 1});

  glendrow::test::ArrivalWalk replay(walk.string(), routes);
  // The track's own duration plus five seconds, so the replay runs past the last point and an
  // arrival at the very end still counts.
  const double seconds = track->back().time - track->front().time + 5;
  // 50 m: the object screen's reach.
  EXPECT_EQ(replay.Walk(true, 0, seconds, 50), expected);
  // Read after Walk has run: one vibration per arrival, so a repeated or silent one shows up here.
  EXPECT_EQ(replay.vibration.count, static_cast<int>(expected.size()));
}

int CountNonEmpty(const std::vector<json>& objects, const char* key) {
  int count = 0;
  for (const json& object : objects) count += object[key]["file_name"].get<std::string>().empty() ? 0 : 1;
  return count;
}

TEST(SampleContentLargeTest, GivesTheRequestedCountsAndReplacesEarlierOutput) {
  glendrow::test::TempDir folder;
  // Seven objects at three per route make routes of 3, 3 and 1, which is where the three routes
  // below come from.
  ASSERT_EQ(RunTool({"--out", folder.str(), "--large", "7", "--objects-per-route", "3", "--photos-per-object",
                     "2", "--photo-size", "320x240", "--audio-files", "5", "--audio-seconds", "0.5"}),
            0);
  EXPECT_EQ(ReadFeed(folder.path(), "routes").size(), 3u);
  std::vector<json> objects = AllObjects(folder.path());
  ASSERT_EQ(objects.size(), 7u);
  // Keyed by content, so identical photos would merge. Seven objects with two photos each must
  // leave 14 entries.
  std::set<Bytes> photos;
  for (const json& object : objects) {
    ASSERT_EQ(object["nuotraukos"].size(), 2u);
    for (const json& photo : object["nuotraukos"]) {
      Bytes bytes =
          ReadBytes(folder.path() / "storage" / photo["id"].dump() / photo["file_name"].get<std::string>());
      int width = 0, height = 0;
      ASSERT_TRUE(JpegSize(bytes, width, height));
      EXPECT_EQ(width, 320);
      EXPECT_EQ(height, 240);
      photos.insert(bytes);
    }
  }
  EXPECT_EQ(photos.size(), 14u) << "photo files are not all distinct";
  // The five recordings are counted over both languages together, out of 7 * 2 = 14 possible
  // places.
  EXPECT_EQ(CountNonEmpty(objects, "lt_audio") + CountNonEmpty(objects, "en_audio"), 5);
  ExpectMediaMatchesStorage(folder.path());

  // A smaller run into the same folder. The storage check after it fails on any file left over
  // from the first run, which proves the old media were removed.
  ASSERT_EQ(RunTool({"--out", folder.str(), "--large", "2", "--photos-per-object", "1", "--photo-size",
                     "64x48", "--audio-files", "0"}),
            0);
  objects = AllObjects(folder.path());
  EXPECT_EQ(objects.size(), 2u);
  EXPECT_EQ(CountNonEmpty(objects, "lt_audio") + CountNonEmpty(objects, "en_audio"), 0);
  ExpectMediaMatchesStorage(folder.path());
}

// Keys are paths relative to the folder, so that trees in different temp folders can be compared
// by names and bytes alike.
std::map<std::string, Bytes> AllFiles(const fs::path& out) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : fs::recursive_directory_iterator(out)) {
    if (entry.is_regular_file()) files[fs::relative(entry.path(), out).string()] = ReadBytes(entry.path());
  }
  return files;
}

TEST(SampleContentLargeTest, TheSameSeedGivesTheSameFiles) {
  glendrow::test::TempDir first, second, other;
  auto run = [](const glendrow::test::TempDir& folder, const char* seed) {
    return RunTool({"--out", folder.str(), "--seed", seed, "--large", "3", "--photos-per-object", "1",
                    "--photo-size", "160x120", "--audio-files", "2", "--audio-seconds", "0.2"});
  };
  // These are fatal because two failed runs would leave two equal, empty trees and pass the first
  // comparison.
  ASSERT_EQ(run(first, "5"), 0);
  ASSERT_EQ(run(second, "5"), 0);
  ASSERT_EQ(run(other, "6"), 0);
  EXPECT_EQ(AllFiles(first.path()), AllFiles(second.path()));
  // One differing byte or file name anywhere is enough; this shows that the seed really reaches
  // the output.
  EXPECT_NE(AllFiles(first.path()), AllFiles(other.path()));
}

TEST(SampleContentArgumentsTest, RejectsBadArgumentsWithoutTouchingTheOutput) {
  glendrow::test::TempDir folder;
  // Placed where real media would lie, so a tool that cleared its storage before checking the
  // arguments would delete it.
  fs::path kept = folder.path() / "storage" / "1" / "kept.png";
  fs::create_directories(kept.parent_path());
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // first run.
  std::ofstream(kept) << "earlier output";
  // In order: no output folder, a photo size without a height, a zero size, a zero object count,
  // and a large-mode option given without --large.
  const std::vector<std::vector<std::string>> cases = {
      {"--large", "3"},
      {"--out", folder.str(), "--photo-size", "1600"},
      {"--out", folder.str(), "--photo-size", "0x0"},
      {"--out", folder.str(), "--large", "0"},
      {"--out", folder.str(), "--photos-per-object", "2"},
  };
  for (const auto& arguments : cases) {
    SCOPED_TRACE(arguments.back());
    EXPECT_NE(RunTool(arguments), 0);
    // Checked after every run, so a lost file is traced to the arguments that removed it.
    EXPECT_TRUE(fs::exists(kept));
  }
}

}  // namespace
