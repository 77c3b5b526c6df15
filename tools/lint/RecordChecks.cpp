#include "RecordChecks.h"

#include <algorithm>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

namespace glendrow::tools {
namespace {

using content::RouteSubCategory;

std::string WhyUndecodable(const std::string& body) {
  if (body.empty()) return "the body is empty";
  if (!nlohmann::json::accept(body)) return "the body is not JSON";
  return "the body is JSON but not this feed's records (a wrong type, a fraction or an id beyond 32 bits)";
}

class Checker {
 public:
  explicit Checker(const ContentSet& set) : set_(set) {}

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

  // Each id once per feed; the second and later records with it are reported.
  void Duplicate(std::set<std::int32_t>& seen, const std::string& feed, const std::string& kind,
                 std::int32_t id) {
    if (!seen.insert(id).second)
      Add(Severity::Error, feed, kind + " " + std::to_string(id), "duplicate-id",
          "another " + kind + " of this feed has the same id");
  }

  template <class Record>
  void Texts(const std::string& feed, const std::string& record, const Record& r) {
    std::string missing;
    auto note = [&missing](const std::string& text, const char* key) {
      if (text.empty()) missing += (missing.empty() ? "" : ", ") + std::string(key);
    };
    note(r.name_lt, "name_lt");
    note(r.name_en, "name_en");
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
    std::set<std::int32_t> seen;
    for (const auto& record : records) {
      ids.insert(record->id);
      Duplicate(seen, feed, kind, record->id);
      Texts(feed, kind + " " + std::to_string(record->id), *record);
    }
  }

  void Routes() {
    std::set<std::int32_t> seen;
    for (const auto& route : *set_.stores.routes.routes) {
      const std::string record = "route " + std::to_string(route->id);
      Duplicate(seen, "routes", "route", route->id);
      Texts("routes", record, *route);
      if (route->routeObjects.empty())
        Add(Severity::Error, "routes", record, "empty-route", "the route has no objects");
      std::set<std::int32_t> inRoute;
      for (const auto& object : route->routeObjects) Object(*object, inRoute);
    }
  }

  void Object(const RouteSubCategory& object, std::set<std::int32_t>& inRoute) {
    const std::string record = "object " + std::to_string(object.id);
    Duplicate(inRoute, "routes", "object", object.id);
    SameObjectEverywhere(object, record);
    Texts("routes", record, object);
    References(object, record);
    Position(object, record);
  }

  // Routes may share an object, but its id keys the visitor's progress: one id, one place.
  void SameObjectEverywhere(const RouteSubCategory& object, const std::string& record) {
    auto [first, fresh] = objects_.try_emplace(object.id, &object);
    if (fresh) return;
    const RouteSubCategory& other = *first->second;
    if (other.name_lt != object.name_lt || other.latitude != object.latitude ||
        other.longitude != object.longitude)
      Add(Severity::Error, "routes", record, "duplicate-id",
          "another object with this id has a different name or position");
  }

  void References(const RouteSubCategory& object, const std::string& record) {
    if (set_.birds && !birdIds_.contains(object.bird_id))
      Add(Severity::Error, "routes", record, "unknown-bird",
          "paukstis_id " + std::to_string(object.bird_id) + " names no bird of the birds feed");
    if (set_.environments && !habitatIds_.contains(object.enviroment_id))
      Add(Severity::Error, "routes", record, "unknown-habitat",
          "enviroment_id " + std::to_string(object.enviroment_id) + " names no habitat of the gamemaps feed");
    if (!set_.seasons) return;
    for (std::int32_t season : object.season_ids)
      if (!seasonIds_.contains(season))
        Add(Severity::Error, "routes", record, "unknown-season",
            "sutartiniai_zenklais id " + std::to_string(season) +
                " names no season of the conventional-signs feed");
  }

  static bool InLithuania(double latitude, double longitude) {
    return latitude >= RecordChecks::minLatitude && latitude <= RecordChecks::maxLatitude &&
           longitude >= RecordChecks::minLongitude && longitude <= RecordChecks::maxLongitude;
  }

  void Position(const RouteSubCategory& object, const std::string& record) {
    if (InLithuania(object.latitude, object.longitude)) return;
    const std::string where = std::to_string(object.latitude) + ", " + std::to_string(object.longitude);
    if (InLithuania(object.longitude, object.latitude))
      Add(Severity::Error, "routes", record, "swapped-coordinates",
          "latitude and longitude are swapped (" + where + ")");
    else
      Add(Severity::Error, "routes", record, "outside-lithuania",
          "the position " + where + " is outside Lithuania");
  }

  const ContentSet& set_;
  std::vector<Finding> findings_;
  std::set<std::int32_t> birdIds_, seasonIds_, habitatIds_;
  std::map<std::int32_t, const RouteSubCategory*> objects_;
};

}  // namespace

std::vector<Finding> RecordChecks::Check(const ContentSet& set) {
  return Checker(set).Run();
}

}  // namespace glendrow::tools
