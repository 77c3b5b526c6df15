/*
 * Passes both strings to the page's script as C pointers and turns its non-zero integer answer
 * into true.
 */
#include "platform/services/system/WebDownload.h"

#include <emscripten.h>

// The page's side, in web/glendrow-library.js.
extern "C" {
int glendrow_js_offer_download(const char* path, const char* name);
}

namespace glendrow::platform {
bool WebDownload::Offer(const std::string& path, const std::string& downloadName) {
  return glendrow_js_offer_download(path.c_str(), downloadName.c_str()) != 0;
}

}  // namespace glendrow::platform
