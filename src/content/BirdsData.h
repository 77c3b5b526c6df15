#pragma once
// The birds store: one per run, shared by the sync coordinator, the bird manager and the screens.
// A clear replaces the list, so holders of the old list keep seeing the old records.

#include <memory>
#include <string>
#include <vector>

#include "content/BirdData.h"
#include "content/BirdsJsonObject.h"

namespace glendrow::content {

class BirdsData {
 public:
  using List = std::vector<std::shared_ptr<BirdData>>;
  static constexpr const char* birdPhotoCachingKey = "BIRD_";
  // The content server's storage base.
  static std::string photoEndPoint();

  std::shared_ptr<List> birds = std::make_shared<List>();

  void clearBirds() {
    birds = std::make_shared<List>();
    requestedMedia_ = 0;
  }
  // Builds the bird, requests its icon and appends it.
  void updateBirdData(const BirdsJsonObject& _bird);
  // The icons of the list that name a file, kept as birds are added.
  int requestedMediaCount() const { return requestedMedia_; }

 private:
  int requestedMedia_ = 0;
};

}  // namespace glendrow::content
