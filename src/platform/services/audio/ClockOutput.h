#pragma once
// Plays silently: the position runs with the engine's unscaled clock from where the playback
// started and the playback ends at the clip's length.

#include "platform/services/audio/AudioOutput.h"

namespace glendrow::platform {

class ClockOutput : public AudioOutput {
 public:
  void Start(const AudioClip& clip, double position) override;
  void Stop() override { running_ = false; }
  bool Running() const override;
  double Position() const override;
  void Seek(double position) override;

 private:
  double Elapsed() const;

  bool running_ = false;
  double length_ = 0;
  double from_ = 0;
  double startedAt_ = 0;
};

}  // namespace glendrow::platform
