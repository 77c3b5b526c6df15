#pragma once
// One season of the "conventional-signs" feed, and the feed's root.

#include <cstdint>
#include <string>
#include <vector>

#include "content/MediaJsonObject.h"

namespace glendrow::content {

struct SeasonsJsonObject {
  std::int32_t id = 0;
  std::string name_lt;
  std::string name_en;
  std::string description_lt;
  std::string description_en;
  std::string created_at;
  std::string updated_at;
  MediaJsonObject icon;

  bool operator==(const SeasonsJsonObject&) const = default;
};

struct SeasonsJsonRoot {
  std::vector<SeasonsJsonObject> data;

  bool operator==(const SeasonsJsonRoot&) const = default;
};

}  // namespace glendrow::content
