/*
 * Checks the decoded records of the four feeds against each other and turns what is wrong into
 * findings. Checker first reports bodies that did not decode, then walks birds, seasons and
 * habitats while collecting their ids, and last the routes, whose objects refer to those ids; that
 * order must stay. The raw routes body is parsed a second time, because a missing id key can no
 * longer be told from a 0 once decoded. Raw and decoded routes are matched by index alone, which
 * relies on both having the same order.
 */
#include "RecordChecks.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace glendrow::tools {
namespace {

using content::RouteSubCategory;

std::string WhyUndecodable(const std::string& body) {
  // From the plainest cause to the least: an empty body is not JSON either, so it has to be tested
  // first.
  if (body.empty()) return "the body is empty";
  if (!nlohmann::json::accept(body)) return "the body is not JSON";
  return "the body is JSON but not this feed's records (a wrong type, a fraction or an id beyond 32 bits)";
}

// For each route and object of the routes feed, in feed order, the id keys the object lacks (the
// decoder leaves them 0, which would read as a reference to record 0).
std::vector<std::vector<std::vector<std::string>>> MissingIds(const ContentSet& set) {
  std::vector<std::vector<std::vector<std::string>>> missing;
  // Index 1 is the routes feed, by the order of FeedReader::endpoints. With exceptions off, a body
  // that does not parse gives a discarded value, which fails the is_object test below.
  const nlohmann::json body = nlohmann::json::parse(set.bodies[1].text, nullptr, false);
  // contains has to come before the brackets: on a const json, looking up an absent key that way
  // is undefined.
  if (!body.is_object() || !body.contains("data") || !body["data"].is_array()) return missing;
  for (const auto& route : body["data"]) {
    // Added before the route is examined, so that even a malformed route takes its place and later
    // indexes still match the decoded routes.
    auto& objects = missing.emplace_back();
    if (!route.is_object() || !route.contains("routeobjs") || !route["routeobjs"].is_array()) continue;
    for (const auto& object : route["routeobjs"]) {
      auto& keys = objects.emplace_back();
      // An object with only "paukstis_id": 3 yields "enviroment_id"; a null counts as missing, and
      // an entry that is no object lacks both keys.
      for (const char* key : {"paukstis_id", "enviroment_id"})
        if (!object.is_object() || !object.contains(key) || object[key].is_null()) keys.push_back(key);
    }
  }
  return missing;
}

class Checker {
 public:
  // Keeps a reference to the set, which must outlive the checker. Missing keys are looked up only
  // when the routes decoded, as without them there is no object to match.
  explicit Checker(const ContentSet& set) : set_(set) {
    if (set.routes) missingIds_ = MissingIds(set);
  }

  // Can run once, as the findings are moved out. The three Records calls fill the id sets that
  // References reads during Routes; run later, they would make every reference look unknown.
  std::vector<Finding> Run() {
    for (const auto& body : set_.bodies)
      if (std::find(set_.undecodable.begin(), set_.undecodable.end(), body.endpoint) !=
          set_.undecodable.end())
        Add(Severity::Error, body.endpoint, "-", "undecodable", WhyUndecodable(body.text));
    Records(*set_.stores.birds.birds, "birds", "bird", birdIds_);
    Records(*set_.stores.seasons.seasons, "conventional-signs", "season", seasonIds_);
    Records(*set_.stores.environments.environments, "gamemaps", "habitat", habitatIds_);
    Routes();
    return std::move(findings_);
  }

 private:
  void Add(Severity severity, const std::string& feed, const std::string& record, const std::string& check,
           const std::string& message) {
    findings_.push_back({severity, feed, record, check, message});
  }

  // Each id once per list; the second and later records with it are reported with their position
  // (from 1) in `list` ("the birds feed", "route 10") and that of the first.
  void Duplicate(std::map<std::int32_t, std::size_t>& seen, const std::string& feed, const std::string& kind,
                 std::int32_t id, std::size_t position, const std::string& list) {
    // try_emplace leaves the first position in place, so with ids 5, 7, 5, 5 both position 3 and
    // position 4 are reported against position 1.
    auto [first, fresh] = seen.try_emplace(id, position);
    if (!fresh)
      Add(Severity::Error, feed, kind + " " + std::to_string(id), "duplicate-id",
          "position " + std::to_string(position) + " of " + list + " has the same id as position " +
              std::to_string(first->second));
  }

  template <class Record>
  void Texts(const std::string& feed, const std::string& record, const Record& r) {
    // The empty keys are gathered into one warning per record, such as "empty name_en,
    // description_lt".
    std::string missing;
    auto note = [&missing](const std::string& text, const char* key) {
      if (text.empty()) missing += (missing.empty() ? "" : ", ") + std::string(key);
    };
    note(r.name_lt, "name_lt");
    note(r.name_en, "name_en");
    // Compiled only for record types that have descriptions; a type with description_lt must have
    // description_en as well.
    if constexpr (requires { r.description_lt; }) {
      note(r.description_lt, "description_lt");
      note(r.description_en, "description_en");
    }
    if (!missing.empty())
      Add(Severity::Warning, feed, record, "missing-text",
          "empty " + missing + " (the app shows an empty text)");
  }

  // A feed of named records: each id once, texts in both languages; the ids are kept for the
  // objects' references.
  template <class List>
  void Records(const List& records, const std::string& feed, const std::string& kind,
               std::set<std::int32_t>& ids) {
    std::map<std::int32_t, std::size_t> seen;
    for (std::size_t i = 0; i < records.size(); ++i) {
      const auto& record = records[i];
      // A set, so a repeated id does no harm here; Duplicate reports it.
      ids.insert(record->id);
      Duplicate(seen, feed, kind, record->id, i + 1, "the " + feed + " feed");
      Texts(feed, kind + " " + std::to_string(record->id), *record);
    }
  }

  void Routes() {
    std::map<std::int32_t, std::size_t> seen;
    const auto& routes = *set_.stores.routes.routes;
    for (std::size_t r = 0; r < routes.size(); ++r) {
      const auto& route = *routes[r];
      const std::string record = "route " + std::to_string(route.id);
      Duplicate(seen, "routes", "route", route.id, r + 1, "the routes feed");
      Texts("routes", record, route);
      if (route.routeObjects.empty())
        Add(Severity::Error, "routes", record, "empty-route", "the route has no objects");
      // Fresh for each route, because an id may return in another route but not within the same
      // one.
      std::map<std::int32_t, std::size_t> inRoute;
      // Positions in messages count from 1, while the lookup of missing keys takes the indexes
      // from 0.
      for (std::size_t o = 0; o < route.routeObjects.size(); ++o)
        Object(*route.routeObjects[o], {record, o + 1, MissingIdsOf(r, o)}, inRoute);
    }
  }

  // Where an object stands in the feed, and which of its id keys it lacks.
  struct Place {
    std::string route;  // "route 10"
    // Counted from 1, for messages only.
    std::size_t position;
    std::vector<std::string> missing;
    std::string Shown() const { return route + " position " + std::to_string(position); }
  };

  std::vector<std::string> MissingIdsOf(std::size_t route, std::size_t object) const {
    // No entry for this place means nothing is known to be missing, so the object's references are
    // checked as they stand.
    if (route >= missingIds_.size() || object >= missingIds_[route].size()) return {};
    return missingIds_[route][object];
  }

  void Object(const RouteSubCategory& object, const Place& place,
              std::map<std::int32_t, std::size_t>& inRoute) {
    const std::string record = "object " + std::to_string(object.id);
    // Within one route a repeated id is an error even if both objects are identical;
    // SameObjectEverywhere then adds a second finding if they also differ.
    Duplicate(inRoute, "routes", "object", object.id, place.position, place.route);
    SameObjectEverywhere(object, record, place);
    Texts("routes", record, object);
    References(object, record, place.missing);
    Position(object, record);
  }

  // Routes may share an object, but its id keys the visitor's progress: one id, one place.
  void SameObjectEverywhere(const RouteSubCategory& object, const std::string& record, const Place& place) {
    // Remembers the first object with this id and where it stood; the pointer leads into the
    // stores of the set.
    auto [first, fresh] = objects_.try_emplace(object.id, &object, place.Shown());
    if (fresh) return;
    const RouteSubCategory& other = *first->second.first;
    // Compared exactly and only with the first occurrence. Object 101 at route 10 position 1 and
    // again at route 20 position 3 is accepted if the Lithuanian name and both coordinates are
    // equal.
    if (other.name_lt != object.name_lt || other.latitude != object.latitude ||
        other.longitude != object.longitude)
      Add(Severity::Error, "routes", record, "duplicate-id",
          place.Shown() + " has the id of " + first->second.second + " with a different name or position");
  }

  // Reports a missing key once, as missing, and then leaves that reference alone; otherwise its 0
  // would be reported a second time as an unknown id.
  void References(const RouteSubCategory& object, const std::string& record,
                  const std::vector<std::string>& missing) {
    auto lacks = [&](const char* key) {
      return std::find(missing.begin(), missing.end(), key) != missing.end();
    };
    for (const std::string& key : missing)
      Add(Severity::Error, "routes", record, "missing-field",
          key + " is missing (the app would take it as 0)");
    // When the birds are absent from the set the check is skipped, or each object would be blamed
    // for a feed that could not be read. Habitats and seasons follow the same rule.
    if (set_.birds && !lacks("paukstis_id") && !birdIds_.contains(object.bird_id))
      Add(Severity::Error, "routes", record, "unknown-bird",
          "paukstis_id " + std::to_string(object.bird_id) + " names no bird of the birds feed");
    if (set_.environments && !lacks("enviroment_id") && !habitatIds_.contains(object.enviroment_id))
      Add(Severity::Error, "routes", record, "unknown-habitat",
          "enviroment_id " + std::to_string(object.enviroment_id) + " names no habitat of the gamemaps feed");
    // May return here only because the seasons come last.
    if (!set_.seasons) return;
    for (std::int32_t season : object.season_ids)
      if (!seasonIds_.contains(season))
        Add(Severity::Error, "routes", record, "unknown-season",
            "sutartiniai_zenklais id " + std::to_string(season) +
                " names no season of the conventional-signs feed");
  }

  static bool InLithuania(double latitude, double longitude) {
    // The bounds themselves count as inside. A NaN fails the comparisons, so it ends up reported
    // as outside.
    return latitude >= RecordChecks::minLatitude && latitude <= RecordChecks::maxLatitude &&
           longitude >= RecordChecks::minLongitude && longitude <= RecordChecks::maxLongitude;
  }

  void Position(const RouteSubCategory& object, const std::string& record) {
    if (InLithuania(object.latitude, object.longitude)) return;
    const std::string where = std::to_string(object.latitude) + ", " + std::to_string(object.longitude);
    // The two ranges do not overlap, so a pair can fit only one way round. 24.1, 55.2 fails as
    // given, since 24.1 is below 53.85, but fits when exchanged and is called swapped; 0, 0 fits
    // neither way and is outside.
    if (InLithuania(object.longitude, object.latitude))
      Add(Severity::Error, "routes", record, "swapped-coordinates",
          "latitude and longitude are swapped (" + where + ")");
    else
      Add(Severity::Error, "routes", record, "outside-lithuania",
          "the position " + where + " is outside Lithuania");
  }

  const ContentSet& set_;
  std::vector<Finding> findings_;
  // Filled by Records before Routes runs; read only by References.
  std::set<std::int32_t> birdIds_, seasonIds_, habitatIds_;
  std::map<std::int32_t, std::pair<const RouteSubCategory*, std::string>> objects_;
  // Indexed by route, then by object, both from 0; empty when the routes did not decode.
  std::vector<std::vector<std::vector<std::string>>> missingIds_;
};

}  // namespace

std::vector<Finding> RecordChecks::Check(const ContentSet& set) {
  return Checker(set).Run();
}

}  // namespace glendrow::tools
