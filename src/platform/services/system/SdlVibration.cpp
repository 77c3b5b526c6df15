/*
 * Finds the first haptic device that can rumble, holds it and SDL's haptic subsystem for the
 * service's lifetime, and plays one fixed rumble per call.
 */
#include "platform/services/system/SdlVibration.h"

#include <SDL.h>

#include <string>

#include "platform/engine/Log.h"

namespace glendrow::platform {

std::unique_ptr<SdlVibration> SdlVibration::Open() {
  std::unique_ptr<SdlVibration> service(new SdlVibration());
  service->haptic_ = OpenRumble();
  if (!service->haptic_) Log::Information("This device cannot vibrate; vibrations are left out");
  return service;
}

SDL_Haptic* SdlVibration::OpenRumble() {
  if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
  for (int i = 0; i < SDL_NumHaptics(); ++i) {
    SDL_Haptic* haptic = SDL_HapticOpen(i);
    if (!haptic) continue;
    if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) return haptic;
    SDL_HapticClose(haptic);
  }
  // Balances the successful init above, so a null handle also means the subsystem is not held; the
  // destructor relies on that.
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
  return nullptr;
}

SdlVibration::~SdlVibration() {
  if (!haptic_) return;
  // The device is closed before the subsystem it belongs to.
  SDL_HapticClose(haptic_);
  SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlVibration::Vibrate() {
  if (haptic_ && SDL_HapticRumblePlay(haptic_, kStrength, kMilliseconds) != 0)
    Log::Warning(std::string("The device did not vibrate: ") + SDL_GetError());
}

}  // namespace glendrow::platform
