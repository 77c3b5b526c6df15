/*
 * Opens web addresses through the page's script and logs each address, opened or refused.
 */
#include "platform/services/system/WebUrlOpener.h"

#include <emscripten.h>

#include "platform/engine/Log.h"

// The page's side, in web/glendrow-library.js.
extern "C" {
void glendrow_js_open_window(const char* url);
}

namespace glendrow::platform {
void WebUrlOpener::OpenURL(const std::string& url) {
  if (!url.starts_with("https://") && !url.starts_with("http://")) {
    Log::Warning("Not opened (only web addresses are): " + url);
    return;
  }
  Log::Information("Opening " + url);
  glendrow_js_open_window(url.c_str());
}

}  // namespace glendrow::platform
