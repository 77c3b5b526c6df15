#pragma once
// The system's URL opener: hands an address to whatever the device opens links with (a browser,
// a map application). Opening never blocks the frame and never reports back; a device without an
// opener logs a warning. The app reaches the one opener of the run through Instance().

#include <string>

namespace glendrow::platform {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void OpenURL(const std::string& url) = 0;
  // Whether an address handed over shows up on the device at all (a program or browser is there
  // to open it), so that the app can say what the address would have shown where nothing can.
  virtual bool CanOpen() const { return true; }

  static UrlOpener* Instance() { return instance_; }
  static void SetInstance(UrlOpener* opener) { instance_ = opener; }

 private:
  inline static UrlOpener* instance_ = nullptr;
};

}  // namespace glendrow::platform
