#pragma once
// Vibration through SDL's haptic rumble on the first haptic device that can rumble (a phone's
// vibrator, a game pad). A machine without one gets a service that does nothing, said once in an
// information line when it is opened. SDL stays behind this file: the device is an opaque handle.

#include <memory>

#include "platform/services/system/Vibration.h"

struct _SDL_Haptic;

namespace glendrow::platform {

class SdlVibration : public Vibration {
 public:
  static constexpr float kStrength = 0.75f;
  static constexpr unsigned kMilliseconds = 400;

  // Never null: without a rumbling device the service is a no-op.
  static std::unique_ptr<SdlVibration> Open();
  ~SdlVibration() override;
  SdlVibration(const SdlVibration&) = delete;
  SdlVibration& operator=(const SdlVibration&) = delete;

  void Vibrate() override;
  bool hasDevice() const { return haptic_ != nullptr; }

 private:
  SdlVibration() = default;
  static _SDL_Haptic* OpenRumble();

  _SDL_Haptic* haptic_ = nullptr;
};

}  // namespace glendrow::platform
