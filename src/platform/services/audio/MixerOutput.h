#pragma once
// Plays on the mixer's single music channel. A stop halts the channel; the next start opens the
// stream again at the position asked for, so a pause keeps no decoder state behind.

#include "platform/services/audio/AudioOutput.h"

struct _Mix_Music;

namespace glendrow::platform {

class MixerOutput : public AudioOutput {
 public:
  ~MixerOutput() override;

  void Start(const AudioClip& clip, double position) override;
  void Stop() override;
  bool Running() const override;
  double Position() const override;
  void Seek(double position) override;

 private:
  bool OwnsChannel() const;

  _Mix_Music* music_ = nullptr;
  inline static const MixerOutput* channelOwner_ = nullptr;
};

}  // namespace glendrow::platform
