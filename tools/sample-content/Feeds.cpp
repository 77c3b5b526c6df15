/*
 * Turns catalogue records into the JSON arrays that the feeds carry under "data". Records and
 * media are matched by position: the index lists passed in hold handles into the media store,
 * which supplies the JSON for each file. Routes nests one Object per place, and Object uses Guide
 * for its two audio entries. Photos appear only if the store has them marked as written, so the
 * arrays should be built after the media jobs have run.
 */
#include "Feeds.h"

#include "ServerTime.h"

namespace glendrow::sample {

namespace {

// Separate serial ranges, so records of different kinds get different times.
constexpr int kBirdSerial = 100000, kSeasonSerial = 200000, kRouteSerial = 300000, kObjectSerial = 400000;

}  // namespace

// Needs one icon index per bird, in the same order; icons[i] is not checked. For id 7 the two
// times come from serials 100007 and 100057, which stay inside the bird range as long as ids are
// well below 100000.
nlohmann::ordered_json Feeds::Birds(const std::vector<BirdEntry>& birds,
                                    const std::vector<std::size_t>& icons) const {
  // Starting from an explicit array makes an empty catalogue give [] and not null. The ordered
  // type keeps the keys in the order written here.
  auto data = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < birds.size(); ++i) {
    const BirdEntry& bird = birds[i];
    data.push_back({{"id", bird.id},
                    {"name_lt", bird.name.lt},
                    {"name_en", bird.name.en},
                    {"description_lt", bird.description.lt},
                    {"description_en", bird.description.en},
                    {"created_at", ServerTime(seed_, kBirdSerial + bird.id)},
                    {"updated_at", ServerTime(seed_, kBirdSerial + bird.id + 50)},
                    {"photos", nlohmann::ordered_json::array()},
                    {"visual", media_.Json(icons[i])}});
  }
  return data;
}

// Follows the same pairing rule as Birds: icons[i] belongs to seasons[i], and a shorter icon list
// would be read past its end.
nlohmann::ordered_json Feeds::Seasons(const std::vector<SeasonEntry>& seasons,
                                      const std::vector<std::size_t>& icons) const {
  auto data = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < seasons.size(); ++i) {
    const SeasonEntry& season = seasons[i];
    data.push_back({{"id", season.id},
                    {"name_lt", season.name.lt},
                    {"name_en", season.name.en},
                    {"description_lt", season.description.lt},
                    {"description_en", season.description.en},
                    {"created_at", ServerTime(seed_, kSeasonSerial + season.id)},
                    {"updated_at", ServerTime(seed_, kSeasonSerial + season.id + 50)},
                    {"icon", media_.Json(icons[i])}});
  }
  return data;
}

nlohmann::ordered_json Feeds::Habitats(const std::vector<HabitatEntry>& habitats) {
  auto data = nlohmann::ordered_json::array();
  for (const HabitatEntry& habitat : habitats) {
    data.push_back({{"id", habitat.id}, {"name_lt", habitat.name.lt}, {"name_en", habitat.name.en}});
  }
  return data;
}

nlohmann::ordered_json Feeds::Routes(const std::vector<RouteEntry>& routes,
                                     const std::vector<std::vector<ObjectMedia>>& objectMedia) const {
  auto data = nlohmann::ordered_json::array();
  for (std::size_t r = 0; r < routes.size(); ++r) {
    auto objects = nlohmann::ordered_json::array();
    for (std::size_t o = 0; o < routes[r].places.size(); ++o) {
      // Both indexes are unchecked, so a place without any media still needs its own empty
      // ObjectMedia to keep the later ones aligned.
      objects.push_back(Object(routes[r].places[o], objectMedia[r][o]));
    }
    data.push_back({{"name_lt", routes[r].name.lt},
                    {"name_en", routes[r].name.en},
                    {"id", routes[r].id},
                    {"updated_at", ServerTime(seed_, kRouteSerial + routes[r].id)},
                    {"routeobjs", std::move(objects)}});
  }
  return data;
}

nlohmann::ordered_json Feeds::Object(const PlaceEntry& place, const ObjectMedia& media) const {
  auto seasons = nlohmann::ordered_json::array();
  // Each season becomes an object of its own: ids 1 and 3 give [{"id": 1}, {"id": 3}].
  for (int id : place.seasonIds) seasons.push_back({{"id", id}});
  auto photos = nlohmann::ordered_json::array();
  for (std::size_t photo : media.photos) {
    // A photo that was not written is left out and the rest keep their order, so the array can be
    // shorter than media.photos.
    if (media_.at(photo).written) photos.push_back(media_.Json(photo));
  }
  return {{"name_lt", place.name.lt},
          {"name_en", place.name.en},
          {"description_lt", place.description.lt},
          {"description_en", place.description.en},
          {"id", place.id},
          {"latitude", place.latitude},
          {"longitude", place.longitude},
          {"updated_at", ServerTime(seed_, kObjectSerial + place.id)},
          {"enviroment_id", place.habitatId},
          {"paukstis_id", place.birdId},
          {"sutartiniai_zenklais", std::move(seasons)},
          {"nuotraukos", std::move(photos)},
          {"lt_audio", Guide(media.lithuanianGuide)},
          {"en_audio", Guide(media.englishGuide)}};
}

// A place without a guide in one language still gets the key, filled with the store's empty form.
nlohmann::ordered_json Feeds::Guide(const std::optional<std::size_t>& file) const {
  return file ? media_.Json(*file) : MediaStore::EmptyJson();
}

}  // namespace glendrow::sample
