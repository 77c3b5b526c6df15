#pragma once

#include <string_view>

#include "content/MediaDownloadQueue.h"

namespace glendrow::content {

// The audio queue: the objects' Lithuanian and English audio guides.
class AudioDownloader : public MediaDownloadQueue {
 public:
  static constexpr std::string_view cachedAudioKey = "CACHED_AUDIO_";
  static constexpr std::string_view lastAudioUpdateTimeKey = "UPDATED_AUDIO_";
  static constexpr std::string_view cachedAudioSizeKey = "SIZE_AUDIO_";

  explicit AudioDownloader(APICaller& host)
      : MediaDownloadQueue(host, {cachedAudioKey, lastAudioUpdateTimeKey, cachedAudioSizeKey}) {}
};

}  // namespace glendrow::content
