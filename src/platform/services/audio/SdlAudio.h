#pragma once
// Audio on SDL2_mixer. One instance is open at a time (the mixer is process-wide); it opens the
// mixer when made and closes it when destroyed. Clips are mixer "music": decoded on the fly from
// the file, with their exact length from the decoder. The mixer has one music channel, so one
// source plays at a time; a source that starts takes the channel from another.
//
// Device playback sends the sound to the system's audio device. Clock playback opens the mixer
// on SDL's silent dummy driver (clips load and decode exactly as on a device) and advances each
// source's position with the engine's clock, so headless runs and tests are repeatable.

#include <memory>
#include <string>
#include <vector>

#include "platform/services/audio/Audio.h"

namespace glendrow::platform {

class SdlAudio : public Audio {
 public:
  enum class Playback { Device, Clock };

  // Nothing when the mixer cannot be opened; the reason is logged as a warning.
  static std::unique_ptr<SdlAudio> Open(Playback playback);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  std::shared_ptr<AudioClipRequest> LoadClip(const std::string& url) override;
  std::unique_ptr<AudioOutput> CreateOutput() override;
  void Poll() override;

 private:
  explicit SdlAudio(Playback playback) : playback_(playback) {}
  void Load(AudioClipRequest& request);

  Playback playback_;
  std::vector<std::shared_ptr<AudioClipRequest>> pending_;
  std::vector<std::weak_ptr<AudioClip>> clips_;
};

}  // namespace glendrow::platform
