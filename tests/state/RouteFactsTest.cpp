// A route's facts: its length along the objects in route order, the walking time, and the text in
// both languages with Lithuanian plural forms and the culture's decimal separator.

#include <gtest/gtest.h>

#include <cctype>
#include <locale>
#include <string>

#include "TestRoutes.h"
#include "platform/services/locale/Culture.h"
#include "state/RouteFacts.h"

namespace glendrow::state {
namespace {

using platform::Culture;
using test::LatitudeMetersNorth;
using test::Place;

// Sets the culture for one block and restores it at the end, even when a test returns early.
// std::locale throws if the system lacks the named locale, so the tests using this need those
// locales installed.
class CultureScope {
 public:
  explicit CultureScope(const char* name) { Culture::SetCurrent(std::locale(name)); }
  ~CultureScope() { Culture::Reset(); }
};

// Each leg is the distance between neighbours in the list, so fewer than two objects give 0. The
// points share one meridian, where the expected metres can be worked out by hand.
TEST(RouteFacts, LengthSumsTheLegsInRouteOrder) {
  const double north = LatitudeMetersNorth(55, 1000);
  const double twoNorth = LatitudeMetersNorth(55, 2000);
  const struct {
    const char* name;
    std::vector<Place> places;
    double meters;
  } table[] = {
      {"no objects", {}, 0},
      {"one object", {{1, 55, 21}}, 0},
      {"two objects 1 000 m apart", {{1, 55, 21}, {2, north, 21}}, 1000},
      {"there and back", {{1, 55, 21}, {2, north, 21}, {3, 55, 21}}, 2000},
      // Route order, not the shortest path: 2 km out, 1 km back.
      {"out of order", {{1, 55, 21}, {2, twoNorth, 21}, {3, north, 21}}, 3000},
      {"two objects at one place", {{1, 55, 21}, {2, 55, 21}}, 0},
      // Vilnius to Kaunas by the great-circle formula of the distance code.
      {"Vilnius-Kaunas", {{1, 54.6872, 25.2797}, {2, 54.8985, 23.9036}}, 91292.08956614084},
  };
  // Shared by the rows, which all feed route id 1. The facts must follow the newest object list,
  // not one left by the row before.
  content::RoutesData routes;
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    const RouteFacts facts = RouteFacts::Of(*test::MakeRoute(routes, 1, row.places));
    EXPECT_EQ(facts.objectCount, static_cast<int>(row.places.size()));
    // Within a millimetre, which leaves room for floating-point rounding in the trigonometry.
    EXPECT_NEAR(facts.lengthInMeters, row.meters, 1e-3);
  }
}

// Four km/h is 15 minutes per kilometre, rounded to the nearest 5: 3100 m is 46.5 and shows 45,
// while 3500 m is 52.5 and goes up to 55. A length above zero shows at least 5, so 1 m does not
// read as no walk.
TEST(RouteFacts, WalkingTimeAtFourKilometresAnHourInStepsOfFiveMinutes) {
  const struct {
    double meters;
    int minutes;
  } table[] = {
      {0, 0},     {1, 5},     {300, 5},   {499, 5},   {500, 10},  // 7.5 min: a tie goes up
      {2000, 30}, {3100, 45}, {3200, 50}, {3500, 55}, {4000, 60}, {6333, 95}, {30674.5, 460},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.meters);
    RouteFacts facts{2, row.meters};
    // The exact time stays unrounded; only the shown one moves in steps.
    EXPECT_DOUBLE_EQ(facts.walkingMinutes(), row.meters / 4000 * 60);
    EXPECT_EQ(facts.shownWalkingMinutes(), row.minutes);
  }
}

// Kilometres have at most one decimal, and a zero decimal is dropped: 4000 m reads "4". Ties go to
// the even tenth, so 1350 m, 13.5 tenths, gives 1.4. From 60 minutes on the time splits into hours
// and minutes, and zero minutes are left out: 95 is 1 h 35 min, 60 is just 1 h.
TEST(RouteFacts, TextInBothLanguagesUnderEachCulture) {
  const struct {
    int objects;
    double meters;
    const char* english;
    const char* lithuanian;
  } table[] = {
      {4, 3200, "4 objects · 3.2 km · ~50 min", "4 objektai · 3.2 km · ~50 min"},
      {1, 0, "1 object · 0 km · ~0 min", "1 objektas · 0 km · ~0 min"},
      {0, 0, "0 objects · 0 km · ~0 min", "0 objektų · 0 km · ~0 min"},
      {2, 1000, "2 objects · 1 km · ~15 min", "2 objektai · 1 km · ~15 min"},
      {3, 1250, "3 objects · 1.2 km · ~20 min", "3 objektai · 1.2 km · ~20 min"},  // 12.5 to the even 12
      {5, 1350, "5 objects · 1.4 km · ~20 min", "5 objektai · 1.4 km · ~20 min"},
      {9, 4000, "9 objects · 4 km · ~1 h", "9 objektai · 4 km · ~1 val."},
      {10, 6333, "10 objects · 6.3 km · ~1 h 35 min", "10 objektų · 6.3 km · ~1 val. 35 min"},
      {5, 30674.5, "5 objects · 30.7 km · ~7 h 40 min", "5 objektai · 30.7 km · ~7 val. 40 min"},
  };
  for (const char* culture : {"C", "en_US.UTF-8", "lt_LT.UTF-8"}) {
    // Ends with each pass, so one culture is reset before the next is set.
    CultureScope scope(culture);
    const bool comma = std::string(culture) == "lt_LT.UTF-8";
    for (const auto& row : table) {
      SCOPED_TRACE(testing::Message() << culture << " " << row.english);
      // Only a decimal point follows the culture; the abbreviation "val." keeps its point.
      auto expect = [comma](std::string text) {
        // Without the comma culture the loop does not run. With it "6.3 km" becomes "6,3 km",
        // while "val. 35" has a space after the point and stays. The bound i + 1 keeps the look
        // ahead inside the text, and the cast keeps isdigit defined for bytes above 127.
        for (std::size_t i = 0; comma && i + 1 < text.size(); ++i)
          if (text[i] == '.' && std::isdigit(static_cast<unsigned char>(text[i + 1]))) text[i] = ',';
        return text;
      };
      RouteFacts facts{row.objects, row.meters};
      EXPECT_EQ(facts.Text("English"), expect(row.english));
      const std::string lithuanian = expect(row.lithuanian);
      EXPECT_EQ(facts.Text("Lithuanian"), lithuanian);
      EXPECT_EQ(facts.Text("German"), lithuanian) << "any other language reads Lithuanian";
    }
  }
}

// The last two digits decide. 11 to 19 and numbers ending in 0 take "objektų"; otherwise an ending
// 1 takes "objektas" and 2 to 9 take "objektai". So 21 and 121 are singular, but 111 is not.
TEST(RouteFacts, LithuanianPluralOfObjects) {
  const struct {
    int count;
    const char* word;
  } table[] = {
      {1, "objektas"},   {2, "objektai"},   {9, "objektai"},   {10, "objektų"},  {11, "objektų"},
      {12, "objektų"},   {19, "objektų"},   {20, "objektų"},   {21, "objektas"}, {22, "objektai"},
      {29, "objektai"},  {30, "objektų"},   {101, "objektas"}, {111, "objektų"}, {112, "objektų"},
      {121, "objektas"}, {1000, "objektų"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.count);
    // Zero length keeps the rest of the text constant, so only the count and its word vary.
    const RouteFacts facts{row.count, 0};
    EXPECT_EQ(facts.Text("Lithuanian"), std::to_string(row.count) + " " + row.word + " · 0 km · ~0 min");
  }
}

}  // namespace
}  // namespace glendrow::state
