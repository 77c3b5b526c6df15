#pragma once

#include <functional>
#include <string>

namespace glendrow::content {

using MediaCallback = std::function<void(const std::string&)>;

// One media request as the stores place it: the file's URL, the slot it fills, the update time
// the feed gives for it, and who gets the answer.
struct MediaRequest {
  std::string url;
  std::string cachingKey;
  std::string updatedTime;
  MediaCallback callback;
};

}  // namespace glendrow::content
