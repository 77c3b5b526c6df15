#include "platform/services/system/WebVibration.h"

#include <emscripten.h>

// The page's side, in web/glendrow-library.js.
extern "C" {
void glendrow_js_vibrate(unsigned milliseconds);
}

namespace glendrow::platform {
void WebVibration::Vibrate() {
  glendrow_js_vibrate(kMilliseconds);
}

}  // namespace glendrow::platform
