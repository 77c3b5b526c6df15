#pragma once
// One habitat of the "gamemaps" feed, and the feed's root.

#include <cstdint>
#include <string>
#include <vector>

namespace glendrow::content {

struct EnvironmentsJsonObject {
  std::int32_t id = 0;
  std::string name_lt;
  std::string name_en;

  bool operator==(const EnvironmentsJsonObject&) const = default;
};

struct EnvironmentsJsonRoot {
  std::vector<EnvironmentsJsonObject> data;

  bool operator==(const EnvironmentsJsonRoot&) const = default;
};

}  // namespace glendrow::content
