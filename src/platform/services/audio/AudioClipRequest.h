#pragma once
// One clip load and, once it has finished, its outcome: a clip, or an error text and no clip.
// The Audio service that created the request completes it between frames.

#include <memory>
#include <string>

#include "platform/services/audio/AudioClip.h"

namespace glendrow::platform {

class AudioClipRequest {
 public:
  explicit AudioClipRequest(std::string url) : url_(std::move(url)) {}

  const std::string& url() const { return url_; }
  bool isDone() const { return done_; }
  // Empty on success.
  const std::string& error() const { return error_; }
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }

  void Complete(std::shared_ptr<AudioClip> clip, std::string error) {
    clip_ = std::move(clip);
    error_ = std::move(error);
    done_ = true;
  }

 private:
  std::string url_;
  bool done_ = false;
  std::string error_;
  std::shared_ptr<AudioClip> clip_;
};

}  // namespace glendrow::platform
