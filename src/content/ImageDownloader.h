#pragma once

#include <string_view>

#include "content/MediaDownloadQueue.h"

namespace glendrow::content {

// The picture queue: bird and season icons and object photos.
class ImageDownloader : public MediaDownloadQueue {
 public:
  static constexpr std::string_view cachedImageKey = "CACHED_IMAGE_";
  static constexpr std::string_view lastImageUpdateTimeKey = "UPDATED_IMAGE_";
  static constexpr std::string_view cachedImageSizeKey = "SIZE_IMAGE_";

  explicit ImageDownloader(APICaller& host)
      : MediaDownloadQueue(host, {cachedImageKey, lastImageUpdateTimeKey, cachedImageSizeKey}) {}
};

}  // namespace glendrow::content
