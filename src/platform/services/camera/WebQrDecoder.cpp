// QrScanner's decoder in a browser: zxing-cpp built for wasm (the zxing-wasm package, loaded by the
// page from its own copy). That decoder answers only asynchronously, so a call hands the picture
// over when the page is free and answers with the code the page found in the picture handed over
// before, once; a live camera's codes thus arrive one decode interval late, still inside Update.
#include <emscripten.h>

#include <string>

#include "platform/services/camera/QrScanner.h"

// The page's side, in web/glendrow-library.js.
extern "C" {
int glendrow_js_qr_submit(const std::uint8_t* rgba, int width, int height);
char* glendrow_js_qr_take();
}

namespace glendrow::platform {

std::optional<QrCode> QrScanner::Decode(const PixelBuffer& picture) {
  const std::size_t needed = static_cast<std::size_t>(picture.width) * picture.height * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < needed) return std::nullopt;
  std::optional<QrCode> code;
  if (char* text = glendrow_js_qr_take()) {
    code = QrCode{"QRCode", text};
    free(text);
  }
  glendrow_js_qr_submit(picture.rgba.data(), picture.width, picture.height);
  return code;
}

}  // namespace glendrow::platform
