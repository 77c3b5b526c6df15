#pragma once
// The four feed bodies' "data" arrays, in the server's wire format, from the catalogue records and
// the media files written for them.

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "Catalogue.h"
#include "MediaStore.h"

namespace glendrow::sample {

struct ObjectMedia {
  std::vector<std::size_t> photos;
  std::optional<std::size_t> lithuanianGuide;
  std::optional<std::size_t> englishGuide;
};

class Feeds {
 public:
  Feeds(const MediaStore& media, std::uint64_t seed) : media_(media), seed_(seed) {}

  nlohmann::ordered_json Birds(const std::vector<BirdEntry>& birds,
                               const std::vector<std::size_t>& icons) const;
  nlohmann::ordered_json Seasons(const std::vector<SeasonEntry>& seasons,
                                 const std::vector<std::size_t>& icons) const;
  static nlohmann::ordered_json Habitats(const std::vector<HabitatEntry>& habitats);
  // objectMedia[r][o] belongs to routes[r].places[o].
  nlohmann::ordered_json Routes(const std::vector<RouteEntry>& routes,
                                const std::vector<std::vector<ObjectMedia>>& objectMedia) const;

 private:
  nlohmann::ordered_json Object(const PlaceEntry& place, const ObjectMedia& media) const;
  nlohmann::ordered_json Guide(const std::optional<std::size_t>& file) const;

  const MediaStore& media_;
  std::uint64_t seed_;
};

}  // namespace glendrow::sample
