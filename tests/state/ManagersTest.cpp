// The selection managers: registration across reloads of the start scene, selection lookups,
// the coordinates text under comma-decimal locales, the object's status, and the bird lookups.

#include <gtest/gtest.h>

#include <clocale>
#include <locale>
#include <memory>
#include <string>

#include "content/BirdsData.h"
#include "content/RoutesData.h"
#include "content/SeasonsData.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Texture.h"
#include "platform/services/storage/PreferenceStore.h"
#include "state/BirdManager.h"
#include "state/PlayerData.h"
#include "state/RouteAndObjectManager.h"
#include "support/TempDir.h"

namespace glendrow::state {
namespace {

using content::AttractionJsonObject;
using content::RouteJsonObject;
using platform::GameObject;
using platform::MemoryTexture;

// The two symbol ids are derived from the object's id, so a list can be traced to its owner:
// object 22 gets 220 and 221, which the season test expects in season_ids.
AttractionJsonObject Object(int id, double latitude, double longitude, int bird) {
  AttractionJsonObject o;
  o.id = id;
  o.name_lt = "Objektas " + std::to_string(id);
  o.latitude = latitude;
  o.longitude = longitude;
  o.paukstis_id = bird;
  o.sutartiniai_zenklais = {{id * 10}, {id * 10 + 1}};
  return o;
}

// Two routes: route 1 with objects 11 and 12, route 2 with objects 21 and 22. Built without an
// API client, so no media are requested.
class ManagersTest : public ::testing::Test {
 protected:
  // Progress, preferences and all content are in place before the scene loads, because the scene's
  // managers receive pointers to them as they are created.
  ManagersTest() {
    PlayerData::ResetForNewRun();
    platform::PreferenceStore::SetInstance(&prefs);
    // Selections are positions counted from 0, not ids: position 1 is route 2, and its position 0
    // is object 21. The last number of each object is the id of its bird.
    routes.updateRouteData(
        RouteJsonObject{"Pirmas", "First", 1, "", {Object(11, 55.7, 21.1, 7), Object(12, 55.8, 21.2, 8)}});
    routes.updateRouteData(RouteJsonObject{
        "Antras", "Second", 2, "", {Object(21, 54.6872, 25.2797, 8), Object(22, 0.00001, -0.1278, 9)}});
    AddBird(7, "Gandras", "Stork");
    AddBird(8, "Kiras", "Gull");
    AddBird(8, "Kitas kiras", "Another gull");
    // Runs again at each load of the scene and adds a second pair of managers, which is what the
    // reload test relies on.
    f.engine.scenes().Register("Start", [this](platform::Scene&) {
      auto& holder = GameObject::Create("Managers");
      auto& manager = holder.AddComponent<RouteAndObjectManager>();
      manager.routesData = &routes;
      manager.seasonsData = &seasons;
      holder.AddComponent<BirdManager>().birdsData = &birds;
    });
    f.engine.LoadFirstScene("Start");
    // Lets the managers' start step pass before a test selects something, since that step clears
    // the selection.
    f.Step();
  }
  ~ManagersTest() override { platform::PreferenceStore::SetInstance(nullptr); }

  void AddBird(int id, std::string lt, std::string en) {
    auto bird = std::make_shared<content::BirdData>();
    bird->id = id;
    bird->name_lt = lt;
    bird->name_en = en;
    bird->description_lt = lt + " aprašymas";
    bird->description_en = en + " description";
    // Each bird gets an icon object of its own, so comparing icon pointers tells even the two
    // birds with id 8 apart.
    bird->icon = MemoryTexture::Solid(id, id, 0xffffffff);
    birds.birds->push_back(bird);
  }
  RouteAndObjectManager& Routes() { return *RouteAndObjectManager::Instance(); }
  BirdManager& Birds() { return *BirdManager::Instance(); }
  // Writes the positions as they are, without a range check, so a test can also select -1 or a
  // position past the end.
  void Select(int route, int object) {
    Routes().selectedRoute = route;
    Routes().selectedObject = object;
  }

  test::TempDir dir;
  platform::PreferenceStore prefs{dir.path() / "preferences.json"};
  content::RoutesData routes;
  content::SeasonsData seasons;
  content::BirdsData birds;
  // Declared last and so destroyed first, while the routes, seasons and birds its managers point
  // to still exist.
  test::EngineFixture f;
};

// The selections differ from the cleared state, so a fresh manager taking over would show in the
// values as well as in the pointer. The second reload checks that the surviving copy holds its
// place again.
TEST_F(ManagersTest, FirstCopiesSurviveReloadsOfTheStartSceneWithTheirSelection) {
  ASSERT_NE(RouteAndObjectManager::Instance(), nullptr);
  ASSERT_NE(BirdManager::Instance(), nullptr);
  RouteAndObjectManager* first = RouteAndObjectManager::Instance();
  BirdManager* firstBirds = BirdManager::Instance();
  Select(1, 0);
  Birds().selectedCollectionBird = 8;
  for (int reload = 0; reload < 2; ++reload) {
    f.engine.scenes().LoadScene("Start");
    f.Steps(2);
    EXPECT_EQ(platform::FindObjectsOfType<RouteAndObjectManager>().size(), 1u);
    EXPECT_EQ(platform::FindObjectsOfType<BirdManager>().size(), 1u);
    EXPECT_EQ(RouteAndObjectManager::Instance(), first);
    EXPECT_EQ(BirdManager::Instance(), firstBirds);
    EXPECT_EQ(first->selectedRoute, 1);
    EXPECT_EQ(first->selectedObject, 0);
    EXPECT_EQ(firstBirds->selectedCollectionBird, 8);
  }
}

// Ids in the fixture start at 1, so 0 can stand for a null result. Selecting {1, 0} finds route 2
// and object 21. With {2, 0} there is no route and so no object, while {0, 2} still finds route 1
// although the object position is past its end.
TEST_F(ManagersTest, SelectionLookups) {
  const struct {
    int route, object;
    int routeId, objectId;  // 0: nothing
  } table[] = {
      {-1, -1, 0, 0},
      {1, 0, 2, 21},
      {0, 1, 1, 12},
      {1, -1, 2, 0},
      // Positions outside the current lists find nothing rather than reading past them.
      {2, 0, 0, 0},
      {0, 2, 1, 0},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.route << "," << row.object);
    Select(row.route, row.object);
    auto route = Routes().GetSelectedRoute();
    auto object = Routes().GetSelectedObject();
    EXPECT_EQ(route ? route->id : 0, row.routeId);
    EXPECT_EQ(object ? object->id : 0, row.objectId);
  }
}

TEST_F(ManagersTest, SeasonListIsTheObjectsOwnAndStatusComesFromProgress) {
  Select(1, 1);
  // Comparing addresses shows that the list is returned by reference and not copied.
  EXPECT_EQ(&Routes().GetSelectedObjectSeasonalList(), &Routes().GetSelectedObject()->season_ids);
  EXPECT_EQ(Routes().GetSelectedObjectSeasonalList(), (std::vector<std::int32_t>{220, 221}));
  EXPECT_FALSE(Routes().GetSelectedObjectStatus());
  // Progress is saved under the object's id, 22, and not its position. Object 21 next to it must
  // stay unvisited.
  PlayerData::Instance()->SaveObjectStatus(22, true, true);
  EXPECT_TRUE(Routes().GetSelectedObjectStatus());
  Select(1, 0);
  EXPECT_FALSE(Routes().GetSelectedObjectStatus());
  Select(1, -1);
  // With no object selected the method still has to return a reference to a list, and that list
  // must be empty.
  EXPECT_TRUE(Routes().GetSelectedObjectSeasonalList().empty());
}

// Numbers written with a comma, as Lithuanian and German formatting do.
struct CommaDecimal : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  // The character with value 3 means groups of three digits, so a stream using this facet writes
  // 1234567 as 1.234.567.
  std::string do_grouping() const override { return "\3"; }
};

// Replaces the global C++ locale for one scope and puts the previous one back, so a test cannot
// leave a comma locale behind for later tests.
class LocaleScope {
 public:
  explicit LocaleScope(const std::locale& locale) : previous_(std::locale::global(locale)) {}
  ~LocaleScope() {
    std::locale::global(previous_);
    // The C library keeps a locale of its own, which a test may have set directly, so it is reset
    // explicitly as well as the C++ one.
    std::setlocale(LC_ALL, "C");
  }

 private:
  std::locale previous_;
};

class CoordinatesTest : public ManagersTest {
 protected:
  // Checks the same texts under whatever locale is in force. The point must stay a point, since
  // the comma already separates latitude from longitude.
  void CheckTable(const std::string& where) {
    const struct {
      int route, object;
      const char* text;
    } table[] = {
        {1, 0, "54.6872,25.2797"},
        {1, 1, "0.00001,-0.1278"},  // a tiny latitude is still written out, not as 1e-05
        {0, 0, "55.7,21.1"},
    };
    for (const auto& row : table) {
      SCOPED_TRACE(where + " " + row.text);
      Select(row.route, row.object);
      EXPECT_EQ(Routes().GetSelectedObjectCoordinates(), row.text);
    }
  }
};

TEST_F(CoordinatesTest, PointsUnderTheClassicAndACommaDecimalLocale) {
  CheckTable("C locale");
  // The locale owns the facet passed with new and deletes it. This case catches formatting through
  // C++ streams, which would write 54,6872.
  LocaleScope scope(std::locale(std::locale::classic(), new CommaDecimal));
  CheckTable("comma numpunct");
}

// scripts/deps generates lt_LT.UTF-8, so the system locale is always there to test against.
TEST_F(CoordinatesTest, PointsUnderACommaDecimalSystemLocale) {
  // Sets the C locale too, so formatting through the C library is tested as well. If the locale is
  // not installed, the test ends here before the scope changes anything.
  ASSERT_NE(std::setlocale(LC_ALL, "lt_LT.UTF-8"), nullptr) << "run scripts/deps to generate lt_LT.UTF-8";
  LocaleScope scope{std::locale("lt_LT.UTF-8")};
  CheckTable("lt_LT.UTF-8");
}

// Fifteen significant digits are kept and trailing zeros dropped, so 0.1 + 0.2, stored as
// 0.30000000000000004, becomes 0.3. Zeros before the first significant digit do not count: the
// tiny value keeps fifteen digits from its 1 onwards, the last rounded up to 6.
TEST(CoordinateFormat, GeneralNotationOfFifteenDigitsWithoutExponent) {
  const struct {
    double value;
    const char* text;
  } table[] = {
      {0, "0"},
      {21, "21"},
      {-118.2437, "-118.2437"},
      {54.123456789012345678, "54.1234567890123"},
      {0.1 + 0.2, "0.3"},
      {0.0000123456789012345678, "0.0000123456789012346"},
      {180, "180"},
  };
  for (const auto& row : table) EXPECT_EQ(RouteAndObjectManager::FormatCoordinate(row.value), row.text);
}

// Only the exact word "English" selects the English texts; the other words in the table fall back
// to Lithuanian. An unknown id gives empty strings and a null texture.
TEST_F(ManagersTest, BirdLookupsByIdAndLanguage) {
  const struct {
    int id;
    const char* language;
    const char* name;
    const char* description;
  } table[] = {
      {7, "English", "Stork", "Stork description"},
      {7, "Lithuanian", "Gandras", "Gandras aprašymas"},
      {7, "german", "Gandras", "Gandras aprašymas"},
      {7, "english", "Gandras", "Gandras aprašymas"},  // the comparison is exact
      {8, "English", "Gull", "Gull description"},      // the first of two birds with id 8
      {42, "English", "", ""},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(testing::Message() << row.id << " " << row.language);
    EXPECT_EQ(Birds().GetBirdName(row.id, row.language), row.name);
    EXPECT_EQ(Birds().GetBirdDescription(row.id, row.language), row.description);
  }
  EXPECT_EQ(Birds().GetBirdTexture(8), (*birds.birds)[1]->icon);
  EXPECT_EQ(Birds().GetBirdTexture(42), nullptr);
}

// The first texture follows the selected object's bird: object 11 has bird 7 at index 0, object 21
// has bird 8 at index 1. The collection's bird is a separate selection, null until it is set and
// unaffected when the route selection is cleared.
TEST_F(ManagersTest, SelectedBirdTextureAndCollectionSelection) {
  Select(0, 0);
  EXPECT_EQ(Birds().GetSelectedBirdTexture(), (*birds.birds)[0]->icon);
  Select(1, 0);
  EXPECT_EQ(Birds().GetSelectedBirdTexture(), (*birds.birds)[1]->icon);

  EXPECT_EQ(Birds().GetBirdCollectionSelection(), nullptr);
  Birds().SetBirdCollectionSelection(7);
  EXPECT_EQ(Birds().GetBirdCollectionSelection(), (*birds.birds)[0]->icon);
  Select(-1, -1);
  EXPECT_EQ(Birds().GetBirdCollectionSelection(), (*birds.birds)[0]->icon) << "kept, not cleared";
}

}  // namespace
}  // namespace glendrow::state
