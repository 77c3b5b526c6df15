#pragma once
// A vibration service that counts its calls, installed for as long as it lives.

#include "platform/services/system/Vibration.h"

namespace glendrow::test {

class CountingVibration : public platform::Vibration {
 public:
  CountingVibration() { platform::Vibration::SetInstance(this); }
  ~CountingVibration() override {
    if (platform::Vibration::Instance() == this) platform::Vibration::SetInstance(nullptr);
  }
  void Vibrate() override { ++count; }

  int count = 0;
};

}  // namespace glendrow::test
