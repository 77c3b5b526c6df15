#include "AudioProbe.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace glendrow::tools {

AudioProbe::AudioProbe() {
  // The dummy driver opens without sound hardware and plays nothing.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3 | MIX_INIT_FLAC);
  open_ = Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0;
}

AudioProbe::~AudioProbe() {
  if (open_) Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioProbe::Decodes(std::span<const std::uint8_t> bytes) const {
  if (!open_ || bytes.empty()) return false;
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
  if (!chunk) return false;
  const bool sound = chunk->alen > 0;
  Mix_FreeChunk(chunk);
  return sound;
}

}  // namespace glendrow::tools
