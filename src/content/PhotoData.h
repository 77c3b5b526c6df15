#pragma once
// Where a photo lies on the content server's storage and the server's update time for it.
// Fixed at creation.

#include <cstdint>
#include <string>

namespace glendrow::content {

struct PhotoData {
  PhotoData() = default;
  PhotoData(std::string _path, std::string _timeUpdated, std::int32_t _id)
      : path(std::move(_path)), timeUpdated(std::move(_timeUpdated)), id(_id) {}

  std::string path;
  std::string timeUpdated;
  std::int32_t id = 0;

  bool operator==(const PhotoData&) const = default;
};

}  // namespace glendrow::content
