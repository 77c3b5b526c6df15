// The content checker against real content folders served on loopback: the sample content is
// clean, a hostile folder shows each planted fault exactly once, and the program's exit status,
// lines and JSON tell clean, faulty and unreadable content apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "ContentSet.h"
#include "ContentSource.h"
#include "MediaChecks.h"
#include "RecordChecks.h"
#include "SiteToolsSupport.h"

namespace glendrow::tools {
namespace {

using Where = std::tuple<std::string, std::string, std::string>;  // check, feed, record

// Serves one content folder and runs both sets of checks on it: the feeds are read once into a
// ContentSet, RecordChecks works on that set alone, and MediaChecks also gets the reader and the
// source. Record findings come first, media findings after them. A folder that cannot be opened
// gives an empty list, which would look like clean content, so the EXPECT_TRUE on the source is
// what fails the test then.
std::vector<Finding> Lint(const std::filesystem::path& folder) {
  std::string error;
  auto source = ContentSource::Open(folder.string(), error);
  EXPECT_TRUE(source) << error;
  if (!source) return {};
  FeedReader reader(source->baseAddress());
  const ContentSet set = ContentSet::Read(reader);
  // Unfetched and undecodable are different things: a body that arrives but does not decode must
  // still leave this list empty, as the test with the broken bodies relies on.
  EXPECT_TRUE(set.unfetched.empty());
  auto findings = RecordChecks::Check(set);
  MediaTotals totals;
  const auto media = MediaChecks::Check(set, reader, totals, *source);
  findings.insert(findings.end(), media.begin(), media.end());
  return findings;
}

// Reduces findings to sorted places, so that a comparison ignores the order of the checks but
// still counts: a fault reported twice makes the list longer and no longer equal.
std::vector<Where> Places(const std::vector<Finding>& findings) {
  std::vector<Where> places;
  for (const auto& f : findings) places.emplace_back(f.check, f.feed, f.record);
  std::sort(places.begin(), places.end());
  return places;
}

TEST(LintTest, TheSampleContentIsClean) {
  // One failure per finding, so a run that is not clean names each record at fault instead of a
  // bare count.
  const auto findings = Lint(test::SampleContent());
  for (const auto& f : findings) ADD_FAILURE() << f.check << " " << f.record << ": " << f.message;
}

TEST(LintTest, EachPlantedFaultIsFoundOnceAndNothingElse) {
  test::TempDir folder;
  test::WriteHostileContent(folder.path());
  // Bird 2 carries two faults, its empty English name and its wrong size. Object 106 must be
  // reported as swapped and not as outside Lithuania too, since the comparison below allows no
  // extra entry.
  std::vector<Where> expected = {
      {"duplicate-id", "birds", "bird 1"},
      {"missing-text", "birds", "bird 2"},
      {"media-size", "birds", "bird 2"},
      {"media-missing", "conventional-signs", "season 2"},
      {"unknown-bird", "routes", "object 102"},
      {"unknown-habitat", "routes", "object 103"},
      {"unknown-season", "routes", "object 104"},
      {"outside-lithuania", "routes", "object 105"},
      {"swapped-coordinates", "routes", "object 106"},
      {"empty-route", "routes", "route 20"},
      {"media-undecodable", "routes", "object 101"},  // the English guide is a web page
      {"media-undecodable", "routes", "object 103"},  // the photo is text
      {"photo-too-large", "routes", "object 102"},
      {"cache-name", "routes", "object 107"},
      {"cache-collision", "routes", "object 108"},
  };
  std::sort(expected.begin(), expected.end());
  const auto findings = Lint(folder.path());
  EXPECT_EQ(Places(findings), expected);
  for (const auto& f : findings) {
    if (f.check == "photo-too-large") {
      EXPECT_TRUE(f.message.starts_with("photo 1 (media 32): 4000 x 3000 pixels")) << f.message;
    }
    // WriteHostileContent recorded 99 bytes for the crane's picture. The true size is found by
    // encoding the same 64 x 64 image again, which holds as long as the encoder gives the same
    // bytes for the same pixels.
    if (f.check == "media-size") {
      EXPECT_TRUE(f.message.ends_with("the feed says 99 bytes, the storage has " +
                                      std::to_string(test::Png(64, 64).size())))
          << f.message;
    }
  }
}

// A bird, a season, a habitat and a route of one object that refers to them: clean content.
struct SmallContent {
  // The two media files are stored at once, but the feeds wait for Write, so a test can change
  // bird, season or birds in between.
  explicit SmallContent(const std::filesystem::path& root) : c(root) {
    bird["visual"] = c.Media(11, "stork.png", test::Png(16, 16));
    season["icon"] = c.Media(21, "spring.png", test::Png(8, 8));
  }
  // Serialises the records as they are now; a change made to them afterwards does not reach the
  // folder. Bird, season and habitat all have id 1, so an object made with 1, 1, {1} has all its
  // references met.
  void Write(const nlohmann::json& routes) {
    // Lists of one made with array(): a braced single value would be the value itself.
    c.Feed("birds", birds.empty() ? nlohmann::json::array({bird}) : birds);
    c.Feed("conventional-signs", nlohmann::json::array({season}));
    c.Feed("gamemaps", {{{"id", 1}, {"name_lt", "Miškas"}, {"name_en", "Forest"}}});
    c.Feed("routes", routes);
  }
  static nlohmann::json Route(int id, nlohmann::json objects) {
    return {{"id", id}, {"name_lt", "Nerija"}, {"name_en", "Spit"}, {"routeobjs", std::move(objects)}};
  }
  test::ContentFolder c;
  nlohmann::json bird = test::Named(1, "Baltasis gandras", "White Stork");
  nlohmann::json season = test::Named(1, "Pavasaris", "Spring");
  // Null until a test sets it. Null counts as empty, and Write then serves a list holding just
  // `bird`.
  nlohmann::json birds;
};

// Each finding says where: a missing id field as missing (not as a reference to record 0), the
// position of each duplicate within its feed or route, and a folder's files by their paths.
TEST(LintTest, FindingsNameMissingFieldsThePlaceOfDuplicatesAndTheFolderPath) {
  test::TempDir folder;
  SmallContent content(folder.path());
  content.birds = nlohmann::json::array({content.bird, content.bird});
  // The photo has a record but no stored file, which plants the media-missing finding on the same
  // object that loses its habitat field.
  nlohmann::json noHabitat =
      test::Object(102, 1, 1, {1}, 55.31, 21.01, {content.c.Media(35, "p.jpg", test::Jpeg(40, 30), false)});
  noHabitat.erase("enviroment_id");
  // Same id and coordinates as object 101 of route 10 but another Lithuanian name, so it is the
  // difference in name that makes the repeat across routes a finding.
  nlohmann::json renamed = test::Object(101, 1, 1, {1}, 55.30, 21.00);
  renamed["name_lt"] = "Kitas vardas";
  content.Write({SmallContent::Route(10, {test::Object(101, 1, 1, {1}, 55.30, 21.00), noHabitat,
                                          test::Object(101, 1, 1, {1}, 55.30, 21.00)}),
                 SmallContent::Route(20, nlohmann::json::array({renamed}))});
  using Said = std::tuple<std::string, std::string, std::string>;  // check, record, message
  // Five findings and no more: were the missing habitat taken as a reference to 0, an
  // unknown-habitat entry would break the equality. In route 10 the third object repeats the
  // first, hence "position 3" and "position 1", counted from one.
  std::vector<Said> expected = {
      {"duplicate-id", "bird 1", "position 2 of the birds feed has the same id as position 1"},
      {"missing-field", "object 102", "enviroment_id is missing (the app would take it as 0)"},
      {"duplicate-id", "object 101", "position 3 of route 10 has the same id as position 1"},
      {"duplicate-id", "object 101",
       "route 20 position 1 has the id of route 10 position 1 with a different name or position"},
      {"media-missing", "object 102", "photo 1 (media 35): no file at " + folder.str() + "/storage/35/p.jpg"},
  };
  std::vector<Said> said;
  for (const auto& f : Lint(folder.path())) said.emplace_back(f.check, f.record, f.message);
  std::sort(expected.begin(), expected.end());
  std::sort(said.begin(), said.end());
  EXPECT_EQ(said, expected);
}

TEST(LintTest, BodiesThatDoNotDecodeAreFindingsAndTheOtherFeedsAreStillChecked) {
  test::TempDir folder;
  test::WriteHostileContent(folder.path());
  // A second ContentFolder on the same root: its RawFeed calls write to the paths of two feeds of
  // the hostile content, while birds, routes and the storage stay as they were.
  test::ContentFolder c(folder.path());
  // Well-formed JSON whose id, 99999999999, is above 2147483647, the largest signed 32-bit value.
  // It must get the message about records, not the one about JSON.
  c.RawFeed("gamemaps", R"({"data": [{"id": 99999999999, "name_lt": "Miškas", "name_en": "Forest"}]})");
  c.RawFeed("conventional-signs", "<html>502 Bad Gateway</html>");
  const auto findings = Lint(folder.path());
  for (const auto& f : findings) {
    if (f.check != "undecodable") continue;
    EXPECT_EQ(f.message, f.feed == "gamemaps"
                             ? "the body is JSON but not this feed's records (a wrong type, a fraction "
                               "or an id beyond 32 bits)"
                             : "the body is not JSON");
  }
  const auto places = Places(findings);
  // The finding concerns the whole feed, so its record is "-", and it must appear once for each
  // broken feed.
  for (const char* feed : {"gamemaps", "conventional-signs"})
    EXPECT_EQ(std::count(places.begin(), places.end(), Where{"undecodable", feed, "-"}), 1) << feed;
  const auto has = [&](const std::string& check) {
    return std::any_of(places.begin(), places.end(), [&](const Where& w) { return std::get<0>(w) == check; });
  };
  // Object 103 still refers to habitat 7 and object 104 to season 9, but with those feeds
  // undecoded every reference would look unknown, so the checks must stay silent.
  EXPECT_FALSE(has("unknown-habitat")) << "no habitats to check against";
  EXPECT_FALSE(has("unknown-season"));
  // The birds feed is intact, so object 102's bird 99 is still caught; the collision on object 108
  // shows that the media checks ran as well.
  EXPECT_TRUE(has("unknown-bird"));
  EXPECT_TRUE(has("cache-collision"));
}

TEST(LintTest, ExitStatusLinesAndJsonOfTheProgram) {
  test::TempDir hostile;
  test::WriteHostileContent(hostile.path());
  test::TempDir empty, warned;
  SmallContent onlyAWarning(warned.path());
  // Must come before Write. The empty name is the single warning that separates a plain run,
  // status 0, from a --strict run, status 1.
  onlyAWarning.bird["name_en"] = "";
  onlyAWarning.Write(nlohmann::json::array(
      {SmallContent::Route(10, nlohmann::json::array({test::Object(101, 1, 1, {1}, 55.30, 21.00)}))}));
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string lastLine;  // start of the summary, or of the first error line
  };
  // Status 0 means no errors, 1 means errors, or warnings under --strict, and 2 means that the
  // content could not be read or the arguments were unusable. The texts are prefixes, which leaves
  // open the byte total and the system's own words for a failed connection; the empty one accepts
  // any message.
  const Case cases[] = {
      {{"--source", test::SampleContent().string()},
       0,
       "clean (0 errors, 0 warnings) in 4 feeds, 17 objects"},
      {{"--source", hostile.str()}, 1, "15 findings (13 errors, 2 warnings) in 4 feeds, 8 objects"},
      {{"--source", hostile.str(), "--strict"},
       1,
       "15 findings (13 errors, 2 warnings) in 4 feeds, 8 objects"},
      {{"--source", warned.str()},
       0,
       "1 finding (0 errors, 1 warning) in 4 feeds, 1 object, 2 media files of "},
      {{"--source", warned.str(), "--strict"}, 1, "1 finding (0 errors, 1 warning) in 4 feeds, 1 object"},
      {{"--source", empty.str()}, 2, "glendrow-lint: cannot read the birds feed: HTTP/2 404"},
      {{"--source", "http://127.0.0.1:1/"}, 2, "glendrow-lint: cannot read the birds feed: "},
      {{"--source", hostile.str() + "/nothing-here"}, 2, "glendrow-lint: not a content folder"},
      {{}, 2, ""},
  };
  for (const auto& c : cases) {
    const auto run = test::RunTool("glendrow-lint", c.arguments);
    EXPECT_EQ(run.status, c.status) << run.out << run.err;
    const std::string& shown = c.status == 2 ? run.err : run.out;
    // Drops the final newline so that the search for the last line does not end on an empty one:
    // "a\nb\n" becomes "a\nb", and the text after its last newline is "b". With a single line,
    // rfind gives npos, and npos + 1 is 0, so the whole line is taken.
    const auto lines = shown.substr(0, shown.size() - 1);
    const std::string key =
        c.status == 2 ? lines.substr(0, lines.find('\n')) : lines.substr(lines.rfind('\n') + 1);
    EXPECT_TRUE(key.starts_with(c.lastLine)) << key;
  }

  // Cache names are made from the app's own address: a long one pushes the longer sample names
  // past what a file name may hold.
  const auto longer =
      test::RunTool("glendrow-lint", {"--source", test::SampleContent().string(), "--json",
                                      "--content-base-address", "https://" + std::string(240, 'a') + ".lt"});
  EXPECT_EQ(longer.status, 1);
  const auto refused = nlohmann::json::parse(longer.out)["findings"];
  // Without this the loop below would pass on an empty list.
  EXPECT_FALSE(refused.empty());
  for (const auto& f : refused) EXPECT_EQ(f["check"], "cache-name") << f["message"];

  const auto json = test::RunTool("glendrow-lint", {"--source", hostile.str(), "--json"});
  EXPECT_EQ(json.status, 1);
  const auto document = nlohmann::json::parse(json.out);
  EXPECT_EQ(document["findings"].size(), 15u);
  EXPECT_EQ(document["summary"]["errors"], 13);
  // The program's own order matters here, as nothing is sorted: bird 2's missing text comes first,
  // ahead of the duplicate of bird 1.
  EXPECT_EQ(document["findings"][0]["check"], "missing-text");
  EXPECT_EQ(document["findings"][0]["record"], "bird 2");
}

}  // namespace
}  // namespace glendrow::tools
