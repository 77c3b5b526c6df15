#pragma once

#include <functional>
#include <string>

namespace glendrow::content {

// A picture request waiting in the image queue.
struct ImageInfoStruct {
  std::string imagePath;  // the URL to fetch
  std::string cachingKey;
  std::string imageUpdatedTime;
  std::function<void(const std::string&)> callback;
};

}  // namespace glendrow::content
