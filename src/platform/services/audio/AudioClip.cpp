#include "platform/services/audio/AudioClip.h"

#include <SDL2/SDL_mixer.h>

namespace glendrow::platform {

AudioClip::~AudioClip() {
  Release();
}

void AudioClip::Release() {
  // Freeing the music that plays halts it first.
  if (music_) Mix_FreeMusic(music_);
  music_ = nullptr;
}

}  // namespace glendrow::platform
