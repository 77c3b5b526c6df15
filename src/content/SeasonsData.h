#pragma once
// The seasons store: one per run, shared like the other stores. A clear replaces the list, so
// holders of the old list keep seeing the old records.

#include <memory>
#include <string>
#include <vector>

#include "content/SeasonData.h"
#include "content/SeasonsJsonObject.h"

namespace glendrow::content {

class SeasonsData {
 public:
  using List = std::vector<std::shared_ptr<SeasonData>>;
  static constexpr const char* seasonPhotoCachingKey = "SEASON_";
  // The content server's storage base.
  static std::string photoEndPoint();

  std::shared_ptr<List> seasons = std::make_shared<List>();

  void clearSeasons() {
    seasons = std::make_shared<List>();
    requestedMedia_ = 0;
  }
  // Builds the season, requests its icon and appends it.
  void updateSeasonData(const SeasonsJsonObject& _season);
  // The icons of the list that name a file, kept as seasons are added.
  int requestedMediaCount() const { return requestedMedia_; }

 private:
  int requestedMedia_ = 0;
};

}  // namespace glendrow::content
