#pragma once

#include <functional>
#include <string>

namespace glendrow::content {

// An audio guide request waiting in the audio queue.
struct AudioInfoStruct {
  std::string audioPath;  // the URL to fetch
  std::string cachingKey;
  std::string audioUpdatedTime;
  std::function<void(const std::string&)> callback;
};

}  // namespace glendrow::content
