// QrScanner's decoder in a browser: zxing-cpp built for wasm (the zxing-wasm package, loaded by the
// page from its own copy when first asked for). Once loaded it answers in the call, like the
// desktop's; until then a picture goes undecoded, and DecoderReady says whether it has loaded.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/services/camera/QrScanner.h"

// The page's side, in web/glendrow-library.js.
extern "C" {
int glendrow_js_qr_ready();
char* glendrow_js_qr_decode(const std::uint8_t* rgba, int width, int height);
}

namespace glendrow::platform {

bool QrScanner::DecoderReady() {
  return glendrow_js_qr_ready() != 0;
}

std::optional<QrCode> QrScanner::Decode(const PixelBuffer& picture) {
  const std::size_t needed = static_cast<std::size_t>(picture.width) * picture.height * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < needed) return std::nullopt;
  if (!DecoderReady()) return std::nullopt;
  char* text = glendrow_js_qr_decode(picture.rgba.data(), picture.width, picture.height);
  if (!text) return std::nullopt;
  QrCode code{"QRCode", text};
  std::free(text);
  return code;
}

}  // namespace glendrow::platform
