#pragma once

#include <string_view>

#include "content/MediaDownloadQueue.h"

namespace glendrow::content {

// The audio queue: the objects' Lithuanian and English audio guides.
class AudioDownloader : public MediaDownloadQueue {
 public:
  static constexpr std::string_view cachedAudioKey = "CACHED_AUDIO_";
  static constexpr std::string_view lastAudioUpdateTimeKey = "UPDATED_AUDIO_";

  explicit AudioDownloader(APICaller& host)
      : MediaDownloadQueue(host, {cachedAudioKey, lastAudioUpdateTimeKey}) {}

  // The current request's answer: its local path, or empty text after a failed download.
  const std::string& audioPath() const { return currentPath(); }
  const std::string& audioUpdatedTime() const { return currentUpdatedTime(); }
};

}  // namespace glendrow::content
