/*
 * Checks the four FeedDecoder calls against fixture files and against small JSON bodies written in
 * place. The tests separate two kinds of bad input: a body that is not readable JSON of the right
 * outer shape gives no result, while a wrong value inside a record costs only that value and
 * leaves a warning with its path. Table tests pick a decoder through Feed and the helpers Decodes
 * and CountRecords; the others call FeedDecoder directly and compare whole records, so fields left
 * out of an expected record are checked for their defaults. The tests share only constant data and
 * can run in any order, and those that look at warnings open a LogCapture before they decode.
 */
#include "content/FeedDecoder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace glendrow::content {
namespace {

// Reads in binary mode so that the decoder gets the bytes exactly as stored. A file that cannot be
// opened is not reported here: the result is then an empty string, which the decoder refuses, so a
// missing fixture shows up as a failed ASSERT_TRUE(root) in the calling test.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(GLENDROW_SOURCE_DIR) + "/tests/fixtures/feeds/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The decode functions return different types and so cannot sit in one table of function pointers;
// table rows hold one of these values instead. A new value needs a case in both switches below and
// an entry in allFeeds.
enum class Feed { Birds, Routes, Seasons, Environments };

// Reduces the four result types to one yes or no. It uses the calls without a Data argument, so it
// shows what a caller gets who does not say whether the list is required.
bool Decodes(Feed feed, std::string_view body) {
  switch (feed) {
    case Feed::Birds:
      return FeedDecoder::DecodeBirds(body).has_value();
    case Feed::Routes:
      return FeedDecoder::DecodeRoutes(body).has_value();
    case Feed::Seasons:
      return FeedDecoder::DecodeSeasons(body).has_value();
    case Feed::Environments:
      return FeedDecoder::DecodeEnvironments(body).has_value();
  }
  // Reached only by a value outside the enumerators. Leaving out a default label lets compilers
  // that check enum switches point at a missing case.
  return false;
}

// Number of records in "data", or -1 when the body does not decode.
int CountRecords(Feed feed, std::string_view body) {
  // The -1 keeps a refused body apart from an accepted one without records, which gives 0.
  // MissingOrNullDataIsAnEmptyFeed depends on that difference.
  switch (feed) {
    case Feed::Birds: {
      auto root = FeedDecoder::DecodeBirds(body);
      return root ? static_cast<int>(root->data.size()) : -1;
    }
    case Feed::Routes: {
      auto root = FeedDecoder::DecodeRoutes(body);
      return root ? static_cast<int>(root->data.size()) : -1;
    }
    case Feed::Seasons: {
      auto root = FeedDecoder::DecodeSeasons(body);
      return root ? static_cast<int>(root->data.size()) : -1;
    }
    case Feed::Environments: {
      auto root = FeedDecoder::DecodeEnvironments(body);
      return root ? static_cast<int>(root->data.size()) : -1;
    }
  }
  return -1;
}

// Kept by hand: a Feed value left out here is silently skipped by the tests that loop over this
// list.
const std::vector<Feed> allFeeds = {Feed::Birds, Feed::Routes, Feed::Seasons, Feed::Environments};

// Full bodies, shaped as the server sends them, with keys we do not model at every level.

TEST(FeedDecoderFullBody, Birds) {
  auto root = FeedDecoder::DecodeBirds(ReadFixture("birds.json"));
  // These two checks are ASSERTs because the lines after them read through the result and index
  // the list; going on with an empty result or a short list would be undefined behaviour instead
  // of a plain failure.
  ASSERT_TRUE(root);
  ASSERT_EQ(root->data.size(), 2u);
  const auto& bird = root->data[0];
  EXPECT_EQ(bird.id, 12);
  EXPECT_EQ(bird.name_lt, "Didžioji antis");
  EXPECT_EQ(bird.name_en, "Mallard");
  EXPECT_EQ(bird.description_lt, "Dažniausia Lietuvos antis; gyvena prie ežerų, upių ir tvenkinių.");
  EXPECT_EQ(bird.description_en, "The most common duck of Lithuania.");
  EXPECT_EQ(bird.created_at, "2023-04-02T09:15:00.000000Z");
  EXPECT_EQ(bird.updated_at, "2023-05-11T14:40:12.000000Z");
  ASSERT_EQ(bird.photos.size(), 2u);
  // Compared as a whole object, so a value that lands in the wrong member fails as well.
  // Designated initializers must follow the order in which the members are declared, so reordering
  // MediaJsonObject breaks these expectations at compile time.
  EXPECT_EQ(bird.photos[0], (MediaJsonObject{.id = 301,
                                             .model_type = "App\\Models\\Paukstis",
                                             .model_id = 12,
                                             .collection_name = "photos",
                                             .name = "antis-1",
                                             .file_name = "antis-1.jpg",
                                             .mime_type = "image/jpeg",
                                             .disk = "public",
                                             .size = 183245,
                                             .order_column = 1,
                                             .created_at = "2023-04-02T09:16:00.000000Z",
                                             .updated_at = "2023-04-02T09:16:30.000000Z"}));
  // The members not named here are expected to hold their defaults, such as an empty mime_type and
  // an order_column of 0. The line therefore also checks that nothing leaks over from the first
  // photo.
  EXPECT_EQ(bird.photos[1], (MediaJsonObject{.id = 302,
                                             .file_name = "antis-2.jpg",
                                             .size = 99000,
                                             .updated_at = "2023-04-02T09:17:00.000000Z"}));
  EXPECT_EQ(bird.visual, (MediaJsonObject{.id = 300,
                                          .model_type = "App\\Models\\Paukstis",
                                          .model_id = 12,
                                          .collection_name = "visual",
                                          .name = "antis",
                                          .file_name = "antis.png",
                                          .mime_type = "image/png",
                                          .disk = "public",
                                          .size = 45210,
                                          .order_column = 3,
                                          .created_at = "2023-04-02T09:15:30.000000Z",
                                          .updated_at = "2023-05-11T14:40:00.000000Z"}));

  // A \u escape arrives as UTF-8; null times read as empty text.
  const auto& second = root->data[1];
  EXPECT_EQ(second.name_lt, "Šilinis vieversys");
  EXPECT_EQ(second.created_at, "");
  EXPECT_EQ(second.updated_at, "");
  EXPECT_TRUE(second.photos.empty());
  EXPECT_EQ(second.visual.file_name, "vieversys.png");
}

TEST(FeedDecoderFullBody, Routes) {
  auto root = FeedDecoder::DecodeRoutes(ReadFixture("routes.json"));
  ASSERT_TRUE(root);
  ASSERT_EQ(root->data.size(), 2u);
  const auto& route = root->data[0];
  EXPECT_EQ(route.name_lt, "Pajūrio takas");
  EXPECT_EQ(route.name_en, "Seaside trail");
  EXPECT_EQ(route.id, 3);
  EXPECT_EQ(route.updated_at, "2023-05-20T10:00:00.000000Z");
  ASSERT_EQ(route.routeobjs.size(), 2u);

  const auto& object = route.routeobjs[0];
  EXPECT_EQ(object.name_lt, "Kopų apžvalgos aikštelė");
  EXPECT_EQ(object.name_en, "Dune lookout");
  EXPECT_EQ(object.description_lt, "Nuo čia matyti visa kopų gūbrio linija.");
  EXPECT_EQ(object.description_en, "The whole dune ridge can be seen from here.");
  EXPECT_EQ(object.id, 41);
  // EXPECT_DOUBLE_EQ allows a difference of a few units in the last place, so seven decimals must
  // survive the decode; a coordinate passed through a float would fail.
  EXPECT_DOUBLE_EQ(object.latitude, 55.9123456);
  EXPECT_DOUBLE_EQ(object.longitude, 21.0654321);
  EXPECT_EQ(object.updated_at, "2023-05-19T16:20:00.000000Z");
  EXPECT_EQ(object.enviroment_id, 2);
  EXPECT_EQ(object.paukstis_id, 12);
  // The vector comparison fixes the number of references and their order too: 7 before 5 would
  // fail.
  EXPECT_EQ(object.sutartiniai_zenklais, (std::vector<ConventionalSignsIdJsonObject>{{.id = 5}, {.id = 7}}));
  ASSERT_EQ(object.nuotraukos.size(), 2u);
  EXPECT_EQ(object.nuotraukos[0], (MediaJsonObject{.id = 501,
                                                   .model_type = "App\\Models\\LankytinasObjektas",
                                                   .model_id = 41,
                                                   .collection_name = "nuotraukos",
                                                   .name = "kopos-1",
                                                   .file_name = "kopos-1.jpg",
                                                   .mime_type = "image/jpeg",
                                                   .disk = "public",
                                                   .size = 250000,
                                                   .order_column = 1,
                                                   .created_at = "2023-05-19T16:00:00.000000Z",
                                                   .updated_at = "2023-05-19T16:05:00.000000Z"}));
  EXPECT_EQ(object.nuotraukos[1].file_name, "kopos-2.jpg");
  EXPECT_EQ(object.lt_audio, (MediaJsonObject{.id = 601,
                                              .model_type = "App\\Models\\LankytinasObjektas",
                                              .model_id = 41,
                                              .collection_name = "lt_audio",
                                              .name = "gidas-lt",
                                              .file_name = "gidas-lt.mp3",
                                              .mime_type = "audio/mpeg",
                                              .disk = "public",
                                              .size = 1048576,
                                              .order_column = 4,
                                              .created_at = "2023-05-19T16:10:00.000000Z",
                                              .updated_at = "2023-05-19T16:11:00.000000Z"}));
  EXPECT_EQ(object.en_audio, (MediaJsonObject{.id = 602,
                                              .file_name = "guide-en.mp3",
                                              .size = 998000,
                                              .updated_at = "2023-05-19T16:12:00.000000Z"}));

  // No audio guide either way: an empty file name, and null.
  const auto& bog = route.routeobjs[1];
  EXPECT_DOUBLE_EQ(bog.latitude, -33.5);
  EXPECT_DOUBLE_EQ(bog.longitude, 21.0);
  // Both forms end up equal to a default object, so code that reads the result needs one test for
  // "no guide" and cannot tell which form the server sent.
  EXPECT_EQ(bog.lt_audio, MediaJsonObject{});
  EXPECT_EQ(bog.en_audio, MediaJsonObject{});

  EXPECT_EQ(root->data[1].name_lt, "Miško ratas");
  EXPECT_TRUE(root->data[1].routeobjs.empty());
}

TEST(FeedDecoderFullBody, Seasons) {
  auto root = FeedDecoder::DecodeSeasons(ReadFixture("conventional-signs.json"));
  ASSERT_TRUE(root);
  ASSERT_EQ(root->data.size(), 2u);
  const auto& season = root->data[0];
  EXPECT_EQ(season.id, 5);
  EXPECT_EQ(season.name_lt, "Pavasaris");
  EXPECT_EQ(season.name_en, "Spring");
  EXPECT_EQ(season.description_lt, "Geriausia lankyti kovą–gegužę");
  EXPECT_EQ(season.description_en, "Best visited March to May");
  EXPECT_EQ(season.created_at, "2023-02-10T12:00:00.000000Z");
  EXPECT_EQ(season.updated_at, "2023-02-11T12:00:00.000000Z");
  EXPECT_EQ(season.icon, (MediaJsonObject{.id = 701,
                                          .model_type = "App\\Models\\SutartinisZenklas",
                                          .model_id = 5,
                                          .collection_name = "icon",
                                          .name = "pavasaris",
                                          .file_name = "pavasaris.png",
                                          .mime_type = "image/png",
                                          .disk = "public",
                                          .size = 4096,
                                          .order_column = 1,
                                          .created_at = "2023-02-10T12:01:00.000000Z",
                                          .updated_at = "2023-02-10T12:02:00.000000Z"}));
  EXPECT_EQ(root->data[1].name_lt, "Žiema");
  EXPECT_EQ(root->data[1].icon.file_name, "ziema.png");
}

TEST(FeedDecoderFullBody, Environments) {
  auto root = FeedDecoder::DecodeEnvironments(ReadFixture("gamemaps.json"));
  ASSERT_TRUE(root);
  // The records are filled by position, as id, name_lt, name_en, so this depends on the member
  // order of EnvironmentsJsonObject. Swapping the two names there would still compile but fail
  // here.
  EXPECT_EQ(
      root->data,
      (std::vector<EnvironmentsJsonObject>{
          {1, "Miškas", "Forest"}, {2, "Kopos", "Dunes"}, {3, "Pelkė", "Swamp"}, {4, "Pieva", "Meadow"}}));
}

// The label identifies the row in a failure message, since a body may be empty or hold bytes that
// do not print.
struct BadBody {
  const char* label;
  Feed feed;
  std::string body;
};

// Nested(3) gives "[[[]]]", a valid JSON value whose innermost list is empty. The depth must be at
// least 1: Nested(0) is an empty string, and a body built around it would not be JSON.
std::string Nested(int depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

TEST(FeedDecoderRejects, BodiesThatAreNotTheFeed) {
  // Each row makes the whole body unusable, unlike a mistyped field. The truncated row lacks the
  // closing "]}", and 1e400 lies beyond the largest double, about 1.8e308, so it counts as
  // unreadable and not as a bad longitude. The UTF-8 row is an ordinary literal because a raw
  // string would keep \xff as four characters instead of one byte.
  const std::vector<BadBody> cases = {
      {"empty body", Feed::Birds, ""},
      {"not JSON", Feed::Birds, "<html>502 Bad Gateway</html>"},
      {"truncated", Feed::Routes, R"({"data": [{"id": 1})"},
      {"trailing text", Feed::Seasons, R"({"data": []} extra)"},
      {"array root", Feed::Birds, R"([{"id": 1}])"},
      {"null root", Feed::Environments, "null"},
      {"text root", Feed::Environments, R"("data")"},
      {"number root", Feed::Seasons, "0"},
      {"data is an object", Feed::Birds, R"({"data": {"id": 1}})"},
      {"data is text", Feed::Environments, R"({"data": "[]"})"},
      {"number beyond double", Feed::Routes, R"({"data": [{"routeobjs": [{"longitude": 1e400}]}]})"},
      {"invalid UTF-8", Feed::Birds, "{\"data\": [{\"name_lt\": \"\xff\xfe\"}]}"},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(Decodes(c.feed, c.body)) << c.label;
  }
}

// A fetched body replaces the cached copy only where the decode with a required "data" list takes
// it; the cached copy itself may lack the list. Broken or foreign bodies are never the feed.
TEST(FeedDecoderRequiredData, OnlyABodyWithTheListIsTheFeedWhenItIsRequired) {
  // Holds the expected outcome of the same body in both modes. Required is the stricter one: no
  // row is accepted with it and refused with MayBeMissing.
  struct Case {
    std::string body;
    bool mayBeMissing, required;
  };
  // The rows form three groups: refused in both modes, accepted only when the list may be missing,
  // and accepted in both. A null "data" counts as missing, while an empty list counts as present.
  // The last two rows show that Required looks at the list and not at its contents: [1, "x", null]
  // passes, and of two "data" keys the later one decides.
  const std::vector<Case> cases = {
      {"", false, false},
      {"<html>502 Bad Gateway</html>", false, false},
      {R"({"data": [{"id": 1})", false, false},
      {R"({"data": []} extra)", false, false},
      {R"([{"id": 1}])", false, false},
      {"null", false, false},
      {R"({"data": {"id": 1}})", false, false},
      {R"({"data": "[]"})", false, false},
      {"{\"data\": [{\"name_lt\": \"\xff\xfe\"}]}", false, false},
      {R"({"data": [{"routeobjs": [{"longitude": 1e400}]}]})", false, false},
      {"{}", true, false},
      {R"({"data": null})", true, false},
      {R"({"status": "ok"})", true, false},
      {R"({"data": []})", true, true},
      {R"({"data": [{"id": "seven", "routeobjs": 5}], "data": [{"id": 2}]})", true, true},
      {R"({"data": [1, "x", null]})", true, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(FeedDecoder::DecodeRoutes(c.body, FeedDecoder::Data::MayBeMissing).has_value(), c.mayBeMissing)
        << c.body;
    EXPECT_EQ(FeedDecoder::DecodeRoutes(c.body, FeedDecoder::Data::Required).has_value(), c.required)
        << c.body;
  }
}

// One mistyped value costs only its own field: it reads as its default, with a warning saying where.
TEST(FeedDecoderDefaults, MistypedValuesTakeTheirDefaultAndKeepEverythingElse) {
  // The expected first record for the rows where the bad value leaves no trace. Its two texts
  // stand before the bad value in the body, and id stays 0.
  const BirdsJsonObject bird{.name_lt = "A", .description_en = "D"};
  // "bad" is a key with its value, pasted into the first record; "where" is the path the warning
  // must give; "expected" is that first record after the decode.
  struct BirdCase {
    const char* bad;
    const char* where;
    BirdsJsonObject expected;
  };
  // The id rows probe the edges of a 32-bit int: 2147483648 is one above the largest and
  // -2147483649 one below the smallest, and neither may wrap or clamp. Text and true are not
  // converted. The last two rows show how small the loss is: visual keeps id 3 when only its
  // file_name is wrong, and the bad photo leaves a default entry, so the photo with id 9 stays at
  // index 1.
  const std::vector<BirdCase> birdCases = {
      {R"("id": "12")", "birds.data[0].id", bird},
      {R"("id": true)", "birds.data[0].id", bird},
      {R"("id": 1.5)", "birds.data[0].id", bird},
      {R"("id": 2147483648)", "birds.data[0].id", bird},
      {R"("id": -2147483649)", "birds.data[0].id", bird},
      {R"("id": 1e10)", "birds.data[0].id", bird},
      {R"("id": 18446744073709551615)", "birds.data[0].id", bird},
      {R"("name_en": 5)", "birds.data[0].name_en", bird},
      {R"("name_en": ["Stork"])", "birds.data[0].name_en", bird},
      {R"("photos": "none")", "birds.data[0].photos", bird},
      {R"("visual": [])", "birds.data[0].visual", bird},
      {R"("visual": "icon.png")", "birds.data[0].visual", bird},
      {R"("visual": {"file_name": 7, "id": 3})",
       "birds.data[0].visual.file_name",
       {.name_lt = "A", .description_en = "D", .visual = {.id = 3}}},
      {R"("photos": [5, {"id": 9}])",
       "birds.data[0].photos[0]",
       {.name_lt = "A", .description_en = "D", .photos = {{}, {.id = 9}}}},
  };
  for (const auto& c : birdCases) {
    SCOPED_TRACE(c.bad);
    // A new capture for each row, opened before the decode, so that the count of one warning below
    // belongs to this row alone.
    platform::LogCapture log;
    // For the first row the body becomes {"data": [{"name_lt": "A", "description_en": "D", "id":
    // "12"}, {"id": 2, "name_lt": "B"}]}. The second record shows that decoding goes on after the
    // bad value.
    auto root =
        FeedDecoder::DecodeBirds(std::string(R"({"data": [{"name_lt": "A", "description_en": "D", )") +
                                 c.bad + R"(}, {"id": 2, "name_lt": "B"}]})");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->data, (std::vector<BirdsJsonObject>{c.expected, {.id = 2, .name_lt = "B"}}));
    auto warnings = log.Messages(platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    // The words around the path pin both of its ends. Without " is not " after it, a warning about
    // birds.data[0].visual.file_name would also satisfy the rows that expect birds.data[0].visual.
    EXPECT_NE(warnings[0].find(std::string("Feed value ") + c.where + " is not "), std::string::npos)
        << warnings[0];
  }

  // One expected object serves all the rows below, so ObjectCase needs no expected member: each
  // bad value falls back to what a missing key would give. An audio size of 2147483648, for
  // example, reads as 0 and leaves en_audio equal to a default object.
  const AttractionJsonObject object{.name_lt = "O", .id = 41};
  struct ObjectCase {
    const char* bad;
    const char* where;
  };
  const std::vector<ObjectCase> objectCases = {
      {R"("latitude": "55.9")", "routes.data[0].routeobjs[0].latitude"},
      {R"("lt_audio": 0)", "routes.data[0].routeobjs[0].lt_audio"},
      {R"("nuotraukos": {"id": 1})", "routes.data[0].routeobjs[0].nuotraukos"},
      {R"("en_audio": {"size": 2147483648})", "routes.data[0].routeobjs[0].en_audio.size"},
      {R"("sutartiniai_zenklais": [{"id": 5.5}])", "routes.data[0].routeobjs[0].sutartiniai_zenklais[0].id"},
  };
  for (const auto& c : objectCases) {
    SCOPED_TRACE(c.bad);
    platform::LogCapture log;
    auto root = FeedDecoder::DecodeRoutes(
        std::string(R"({"data": [{"id": 1, "routeobjs": [{"name_lt": "O", "id": 41, )") + c.bad +
        R"(}]}, {"id": 2}]})");
    ASSERT_TRUE(root);
    ASSERT_EQ(root->data.size(), 2u);
    EXPECT_EQ(root->data[1].id, 2);
    ASSERT_EQ(root->data[0].routeobjs.size(), 1u);
    // A copy, so that the list can be emptied before the comparison. In the last row it holds one
    // entry with id 0; in the others it is empty already, and clearing it changes nothing.
    AttractionJsonObject got = root->data[0].routeobjs[0];
    got.sutartiniai_zenklais.clear();  // the one bad reference reads as season 0
    EXPECT_EQ(got, object);
    ASSERT_EQ(log.Messages(platform::LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Contains(c.where));
  }

  platform::LogCapture log;
  // Neither 5 nor [] is a record, yet both keep their place as default entries, so the real record
  // stays at index 2. Warning paths for this feed start with "gamemaps", not with the C++ name.
  auto environments = FeedDecoder::DecodeEnvironments(R"({"data": [5, [], {"id": 3}]})");
  ASSERT_TRUE(environments);
  EXPECT_EQ(environments->data, (std::vector<EnvironmentsJsonObject>{{}, {}, {.id = 3}}));
  EXPECT_TRUE(log.Contains("gamemaps.data[1]"));
}

TEST(FeedDecoderIgnores, UnknownValuesNestedToAnyDepth) {
  // At 200000 levels, a decoder that used a stack frame for each level of a skipped value could
  // overflow the stack. The value is about 400 KB of brackets and appears three times in the body.
  for (int depth : {63, 64, 100, 200000}) {  // real feeds nest about seven levels
    SCOPED_TRACE(depth);
    const std::string deep = Nested(depth);
    // The deep value stands at the root, inside a record and inside a nested object. Known keys
    // come after the first two, "data" and then "name_en", so the test fails if reading does not
    // resume at the right place.
    auto root = FeedDecoder::DecodeBirds(R"({"x": )" + deep + R"(, "data": [{"id": 1, "tiles": )" + deep +
                                         R"(, "name_en": "Stork"}, {"id": 2, "visual": {"id": 5, "y": )" +
                                         deep + "}}]}");
    ASSERT_TRUE(root);
    EXPECT_EQ(root->data,
              (std::vector<BirdsJsonObject>{{.id = 1, .name_en = "Stork"}, {.id = 2, .visual = {.id = 5}}}));
  }
}

TEST(FeedDecoderAccepts, BoundaryNumbers) {
  // The numbers are kept as text so that their exact spelling reaches the body; 7.0 and 7 would be
  // the same once held in a double.
  struct Case {
    const char* label;
    const char* id;
    const char* latitude;
    int expectedId;
    double expectedLatitude;
  };
  // What counts for an integer field is the value and not the spelling: 7.0 and 4e1 read as 7 and
  // 40, while 1.5 is refused elsewhere. The smallest int is written as -2147483647 - 1 because
  // 2147483648 alone does not fit an int. The huge unsigned value rounds to 2^64 as a double, and
  // so does the literal it is compared with.
  const std::vector<Case> cases = {
      {"largest integer", "2147483647", "0", 2147483647, 0.0},
      {"smallest integer", "-2147483648", "0", -2147483647 - 1, 0.0},
      {"integral float as integer", "7.0", "0", 7, 0.0},
      {"exponent as integer", "4e1", "0", 40, 0.0},
      {"integer as number", "1", "55", 1, 55.0},
      {"negative float as number", "1", "-0.25", 1, -0.25},
      {"huge unsigned as number", "1", "18446744073709551615", 1, 18446744073709551615.0},
  };
  for (const auto& c : cases) {
    const std::string body = std::string(R"({"data": [{"routeobjs": [{"id": )") + c.id + R"(, "latitude": )" +
                             c.latitude + "}]}]}";
    auto root = FeedDecoder::DecodeRoutes(body);
    ASSERT_TRUE(root) << c.label;
    // at() throws on a missing element, which the test framework reports as a failure, so the
    // sizes need no checks of their own.
    EXPECT_EQ(root->data.at(0).routeobjs.at(0).id, c.expectedId) << c.label;
    EXPECT_DOUBLE_EQ(root->data.at(0).routeobjs.at(0).latitude, c.expectedLatitude) << c.label;
  }
}

TEST(FeedDecoderDefaults, MissingOrNullDataIsAnEmptyFeed) {
  for (Feed feed : allFeeds) {
    for (const char* body : {"{}", R"({"data": null})", R"({"data": []})", R"({"meta": {"total": 0}})"}) {
      // Expecting 0 and not -1 shows that these bodies are accepted when no Data argument is
      // given.
      EXPECT_EQ(CountRecords(feed, body), 0) << body;
    }
  }
}

TEST(FeedDecoderDefaults, MissingKeysAndNullsLeaveDefaults) {
  // An empty record, a null in place of a record and a record full of nulls must all give the same
  // result. The line breaks inside the last raw string are ordinary JSON whitespace.
  const std::vector<std::string> bodies = {
      R"({"data": [{"routeobjs": [{}]}]})",
      R"({"data": [{"routeobjs": [null]}]})",
      R"({"data": [{"name_lt": null, "name_en": null, "id": null, "updated_at": null, "routeobjs": [{
          "name_lt": null, "name_en": null, "description_lt": null, "description_en": null, "id": null,
          "latitude": null, "longitude": null, "updated_at": null, "enviroment_id": null,
          "paukstis_id": null, "sutartiniai_zenklais": null, "nuotraukos": null,
          "lt_audio": null, "en_audio": null}]}]})",
  };
  for (const auto& body : bodies) {
    auto root = FeedDecoder::DecodeRoutes(body);
    ASSERT_TRUE(root) << body;
    ASSERT_EQ(root->data.size(), 1u) << body;
    EXPECT_EQ(root->data[0].id, 0) << body;
    EXPECT_EQ(root->data[0].name_lt, "") << body;
    // A null in the list still takes up an entry; it is not dropped.
    ASSERT_EQ(root->data[0].routeobjs.size(), 1u) << body;
    EXPECT_EQ(root->data[0].routeobjs[0], AttractionJsonObject{}) << body;
  }
}

TEST(FeedDecoderDefaults, NestedRecordsAreAlwaysPresent) {
  // Covers three ways to have no visual: the key is absent, its value is null, or the whole record
  // is null. The loop can compare bird.visual directly because it is a plain member with no
  // presence test before it.
  auto birds = FeedDecoder::DecodeBirds(R"({"data": [{"id": 1}, {"id": 2, "visual": null}, null]})");
  ASSERT_TRUE(birds);
  ASSERT_EQ(birds->data.size(), 3u);
  for (const auto& bird : birds->data) {
    EXPECT_EQ(bird.visual, MediaJsonObject{});
    EXPECT_TRUE(bird.photos.empty());
  }
  EXPECT_EQ(birds->data[2], BirdsJsonObject{});

  auto seasons = FeedDecoder::DecodeSeasons(R"({"data": [{"id": 5, "icon": {"file_name": "a.png"}}]})");
  ASSERT_TRUE(seasons);
  EXPECT_EQ(seasons->data[0].icon, (MediaJsonObject{.file_name = "a.png"}));  // no size: 0 bytes

  auto routes = FeedDecoder::DecodeRoutes(
      R"({"data": [{"routeobjs": [{"nuotraukos": [null, {"id": 9}], "sutartiniai_zenklais": [{}]}]}]})");
  ASSERT_TRUE(routes);
  const auto& object = routes->data[0].routeobjs[0];
  EXPECT_EQ(object.nuotraukos, (std::vector<MediaJsonObject>{{}, {.id = 9}}));
  // The double braces build a list with one default entry, not an empty list: the empty object in
  // the body becomes a reference with id 0.
  EXPECT_EQ(object.sutartiniai_zenklais, std::vector<ConventionalSignsIdJsonObject>{{}});
}

// A byte-order mark before the body (some servers write one) is not part of the feed; of a key given
// twice the last value counts, and only its type is checked.
TEST(FeedDecoderAccepts, AByteOrderMarkAndRepeatedKeys) {
  // The three escapes are the UTF-8 byte-order mark. A hex escape runs on for as long as hex
  // digits follow, so the last one ends properly only because "{" is not one.
  auto marked = FeedDecoder::DecodeEnvironments("\xEF\xBB\xBF{\"data\": [{\"id\": 3}]}");
  ASSERT_TRUE(marked);
  EXPECT_EQ(marked->data, (std::vector<EnvironmentsJsonObject>{{.id = 3}}));

  platform::LogCapture log;
  // Here the mistyped "x" comes first and is replaced by 7. No warning may appear, so a value's
  // type can be judged only once it is known that no later one replaces it.
  auto repeated = FeedDecoder::DecodeBirds(
      R"({"data": [], "data": [{"id": "x", "name_en": "Crane", "id": 7, "name_en": "Stork"}]})");
  ASSERT_TRUE(repeated);
  EXPECT_EQ(repeated->data, (std::vector<BirdsJsonObject>{{.id = 7, .name_en = "Stork"}}));
  EXPECT_TRUE(log.Messages(platform::LogLevel::Warning).empty());
}

TEST(FeedDecoderIgnores, UnknownKeysOfAnyType) {
  // Several keys nearly match real ones: "ID" differs only in case, "id_" has a character more and
  // "name" is a prefix of name_lt. If "ID" or "id_" were taken for id, its mistyped value would
  // come last and turn the expected 1 into 0.
  auto root = FeedDecoder::DecodeEnvironments(
      R"({"version": 2, "data": [{"id": 1, "name_lt": "Miškas", "ID": "x", "name": [1, {"a": null}],
          "tiles": {"deep": [[[true]]]}, "id_": 1.5, "name_en": "Forest"}], "errors": null})");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->data, (std::vector<EnvironmentsJsonObject>{{1, "Miškas", "Forest"}}));
}

}  // namespace
}  // namespace glendrow::content
