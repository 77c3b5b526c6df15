#pragma once
// SDL and SDL_ttf are process-wide libraries; every user holds an SdlContext so that they are
// started by the first and shut down after the last. Video is started only for a window.

#include <memory>

namespace glendrow::platform {

class SdlContext {
 public:
  // Null when SDL (or the video subsystem, if asked for) cannot start; the reason is logged.
  static std::shared_ptr<SdlContext> Acquire(bool video);
  ~SdlContext();
  SdlContext(const SdlContext&) = delete;
  SdlContext& operator=(const SdlContext&) = delete;

 private:
  explicit SdlContext(unsigned subsystems) : subsystems_(subsystems) {}
  unsigned subsystems_;
};

}  // namespace glendrow::platform
