#pragma once
// Device vibration. One service is installed for the run (Instance); with none installed a
// vibration does nothing. The app installs SdlVibration, tests a counting fake.

namespace glendrow::platform {

class Vibration {
 public:
  virtual ~Vibration() = default;

  // One short buzz; returns at once.
  virtual void Vibrate() = 0;

  static Vibration* Instance() { return instance_; }
  static void SetInstance(Vibration* service) { instance_ = service; }
  // Vibrates through the installed service, if any.
  static void VibrateDevice() {
    if (instance_) instance_->Vibrate();
  }

 private:
  inline static Vibration* instance_ = nullptr;
};

}  // namespace glendrow::platform
