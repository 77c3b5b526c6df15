#pragma once

#include <string_view>

#include "content/MediaDownloadQueue.h"

namespace glendrow::content {

// The picture queue: bird and season icons and object photos.
class ImageDownloader : public MediaDownloadQueue {
 public:
  static constexpr std::string_view cachedImageKey = "CACHED_IMAGE_";
  static constexpr std::string_view lastImageUpdateTimeKey = "UPDATED_IMAGE_";

  explicit ImageDownloader(APICaller& host)
      : MediaDownloadQueue(host, {cachedImageKey, lastImageUpdateTimeKey}) {}

  // The current request's answer: its local path, or empty text after a failed download.
  const std::string& imagePath() const { return currentPath(); }
  const std::string& imageUpdatedTime() const { return currentUpdatedTime(); }
};

}  // namespace glendrow::content
