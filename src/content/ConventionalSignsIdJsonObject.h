#pragma once
// A reference from an object to one season of the "conventional-signs" feed.

#include <cstdint>

namespace glendrow::content {

struct ConventionalSignsIdJsonObject {
  std::int32_t id = 0;

  bool operator==(const ConventionalSignsIdJsonObject&) const = default;
};

}  // namespace glendrow::content
