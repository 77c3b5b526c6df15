#pragma once
// The audio service: loads clips from "file://" addresses and makes the outputs that sources
// play on. LoadClip() returns at once; Poll(), once per frame, completes the loads, so a loading
// task sees its request done between frames, as with Http.

#include <memory>
#include <string>

#include "platform/services/audio/AudioClipRequest.h"
#include "platform/services/audio/AudioOutput.h"

namespace glendrow::platform {

class Audio {
 public:
  virtual ~Audio() = default;

  virtual std::shared_ptr<AudioClipRequest> LoadClip(const std::string& url) = 0;
  virtual std::unique_ptr<AudioOutput> CreateOutput() = 0;
  virtual void Poll() = 0;

  static Audio* Instance() { return instance_; }
  static void SetInstance(Audio* audio) { instance_ = audio; }

 private:
  inline static Audio* instance_ = nullptr;
};

}  // namespace glendrow::platform
