#pragma once
// One habitat. Kept for completeness of the content; the mini game is chosen from the object's
// `enviroment_id` directly.

#include <cstdint>
#include <string>

namespace glendrow::content {

struct EnvironmentData {
  std::string name_lt;
  std::string name_en;
  std::int32_t id = 0;
};

}  // namespace glendrow::content
