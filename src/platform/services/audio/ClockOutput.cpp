/*
 * Simulates playback by arithmetic on the clock: Seek notes a position and the time, and the other
 * calls derive their answers from the two.
 */
#include "platform/services/audio/ClockOutput.h"

#include <algorithm>

#include "platform/engine/Time.h"
#include "platform/services/audio/AudioClip.h"

namespace glendrow::platform {

void ClockOutput::Start(const AudioClip& clip, double position) {
  // A clip whose decoder was released gets length 0, so it is never seen running.
  length_ = clip.music() ? clip.exactLength() : 0;
  running_ = true;
  Seek(position);
}

double ClockOutput::Elapsed() const {
  // Started from 10 at clock time 100, it gives 13 at 103.
  return from_ + (Time::realtimeSinceStartup() - startedAt_);
}

bool ClockOutput::Running() const {
  return running_ && Elapsed() < length_;
}

double ClockOutput::Position() const {
  return Running() ? std::clamp(Elapsed(), 0.0, length_) : 0;
}

void ClockOutput::Seek(double position) {
  from_ = position;
  startedAt_ = Time::realtimeSinceStartup();
}

}  // namespace glendrow::platform
