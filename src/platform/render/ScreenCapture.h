#pragma once
// Reading back what is on screen. Screens reach it through Current(); the app installs the
// renderer there. Captures are taken after the frame's drawing, before end-of-frame tasks run.

#include <string>

#include "platform/engine/Texture.h"

namespace glendrow::platform {

class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  // Writes the screen, as rendered at the end of this frame, to a PNG file at `path`. The file
  // appears whole or not at all.
  virtual void CaptureScreenshot(const std::string& path) = 0;
  // The pixels of the last frame drawn, at the logical screen size; empty before the first frame.
  virtual PixelBuffer ReadLastFrame() = 0;

  static ScreenCapture* Current() { return current_; }
  static void SetCurrent(ScreenCapture* capture) { current_ = capture; }

 private:
  static inline ScreenCapture* current_ = nullptr;
};

}  // namespace glendrow::platform
