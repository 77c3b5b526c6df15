/*
 * Tracks play and pause over an output that ends by itself. Since nothing reports the end, the
 * calls that depend on the state run NoteEnd first, which turns a finished playback into stopped
 * at 0.
 */
#include "platform/services/audio/AudioSource.h"

#include <algorithm>

#include "platform/services/audio/Audio.h"

namespace glendrow::platform {

void AudioSource::Awake() {
  if (Audio* audio = Audio::Instance()) output_ = audio->CreateOutput();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Stops the output while the old clip is still held; it also stores a position, so the reset
  // comes after.
  Pause();
  clip_ = std::move(clip);
  position_ = 0;
}

void AudioSource::NoteEnd() {
  if (playing_ && !output_->Running()) {
    playing_ = false;
    position_ = 0;
  }
}

void AudioSource::Play() {
  NoteEnd();
  if (playing_ || !clip_ || !output_) return;
  output_->Start(*clip_, position_);
  // A start can fail, so the output is asked.
  playing_ = output_->Running();
}

void AudioSource::Pause() {
  NoteEnd();
  if (!playing_) return;
  position_ = output_->Position();
  output_->Stop();
  playing_ = false;
}

bool AudioSource::isPlaying() {
  NoteEnd();
  return playing_;
}

float AudioSource::time() {
  NoteEnd();
  return float(playing_ ? output_->Position() : position_);
}

void AudioSource::SetTime(float seconds) {
  const double length = clip_ ? clip_->exactLength() : 0;
  position_ = std::clamp(double(seconds), 0.0, length);
  if (isPlaying()) output_->Seek(position_);
}

}  // namespace glendrow::platform
