#pragma once
// Plays one clip, on the output the current Audio service gives it when the object wakes (none
// when there is no service: then nothing plays). The position is kept while paused, and a play
// goes on from it; a clip played to its end stops and rewinds to 0. Disabling or destroying the
// source stops the sound, so leaving a scene ends its playback.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/services/audio/AudioClip.h"
#include "platform/services/audio/AudioOutput.h"

namespace glendrow::platform {

class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Stops any playback and rewinds.
  void SetClip(std::shared_ptr<AudioClip> clip);

  void Play();
  void Pause();
  bool isPlaying();
  // Seconds into the clip.
  float time();
  // Clamped to the clip; while playing the playback jumps there.
  void SetTime(float seconds);

  void Awake() override;
  void OnDisable() override { Pause(); }

 private:
  void NoteEnd();

  std::shared_ptr<AudioClip> clip_;
  std::unique_ptr<AudioOutput> output_;
  bool playing_ = false;
  double position_ = 0;
};

}  // namespace glendrow::platform
