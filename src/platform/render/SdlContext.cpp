#include "platform/render/SdlContext.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <string>

#include "platform/engine/Log.h"

namespace glendrow::platform {

std::shared_ptr<SdlContext> SdlContext::Acquire(bool video) {
  // Events work without a display, so headless runs can still be fed input.
  unsigned subsystems = SDL_INIT_EVENTS | (video ? SDL_INIT_VIDEO : 0u);
  if (SDL_InitSubSystem(subsystems) != 0) {
    Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    return nullptr;
  }
  // TTF_Init counts its callers, as SDL_InitSubSystem does.
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    SDL_QuitSubSystem(subsystems);
    return nullptr;
  }
  return std::shared_ptr<SdlContext>(new SdlContext(subsystems));
}

SdlContext::~SdlContext() {
  TTF_Quit();
  SDL_QuitSubSystem(subsystems_);
}

}  // namespace glendrow::platform
