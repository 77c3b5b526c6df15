#pragma once
// Vibration through the browser's navigator.vibrate; a browser without it (or a desktop's, where
// it does nothing) leaves the buzz out.

#include "platform/services/system/Vibration.h"

namespace glendrow::platform {

class WebVibration : public Vibration {
 public:
  static constexpr unsigned kMilliseconds = 400;  // as long as the desktop's rumble
  void Vibrate() override;
};

}  // namespace glendrow::platform
