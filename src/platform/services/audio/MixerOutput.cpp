/*
 * Shares one music channel among outputs through a static owner pointer. A successful Start takes
 * the channel over, and the previous owner then reads as not running.
 */
#include "platform/services/audio/MixerOutput.h"

#include <SDL2/SDL_mixer.h>

#include "platform/services/audio/AudioClip.h"

namespace glendrow::platform {

MixerOutput::~MixerOutput() {
  Stop();
}

bool MixerOutput::OwnsChannel() const {
  return music_ && channelOwner_ == this;
}

void MixerOutput::Start(const AudioClip& clip, double position) {
  music_ = clip.music();
  if (!music_) return;
  // Starting at the position in one call: no moment of sound from the clip's start.
  if (Mix_FadeInMusicPos(music_, 0, 0, position) == 0)
    channelOwner_ = this;
  else
    music_ = nullptr;
}

void MixerOutput::Stop() {
  // Only the owner halts, so an output that lost the channel can't silence its successor.
  if (OwnsChannel()) {
    Mix_HaltMusic();
    channelOwner_ = nullptr;
  }
  music_ = nullptr;
}

bool MixerOutput::Running() const {
  return OwnsChannel() && Mix_PlayingMusic() != 0;
}

double MixerOutput::Position() const {
  if (!Running()) return 0;
  const double position = Mix_GetMusicPosition(music_);
  // The mixer returns a negative position when the format can't tell it.
  return position < 0 ? 0 : position;
}

void MixerOutput::Seek(double position) {
  if (Running()) Mix_SetMusicPosition(position);
}

}  // namespace glendrow::platform
