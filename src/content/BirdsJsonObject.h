#pragma once
// One bird of the "birds" feed, and the feed's root.

#include <cstdint>
#include <string>
#include <vector>

#include "content/MediaJsonObject.h"

namespace glendrow::content {

struct BirdsJsonObject {
  std::int32_t id = 0;
  std::string name_lt;
  std::string name_en;
  std::string description_lt;
  std::string description_en;
  std::string created_at;
  std::string updated_at;
  // Further photos: kept as references, never downloaded.
  std::vector<MediaJsonObject> photos;
  // The bird's picture, used as its icon.
  MediaJsonObject visual;

  bool operator==(const BirdsJsonObject&) const = default;
};

struct BirdsJsonRoot {
  std::vector<BirdsJsonObject> data;

  bool operator==(const BirdsJsonRoot&) const = default;
};

}  // namespace glendrow::content
