#include <qrencode.h>

#include <cerrno>
#include <cstring>

#include "platform/engine/Log.h"
#include "platform/services/camera/QrEncoder.h"

namespace glendrow::platform {

std::optional<QrModules> EncodeQr(const std::string& text) {
  QRcode* code = QRcode_encodeData(static_cast<int>(text.size()),
                                   reinterpret_cast<const unsigned char*>(text.data()), 0, QR_ECLEVEL_L);
  if (!code) {
    Log::Warning(std::string("No QR code can hold this text: ") + std::strerror(errno));
    return std::nullopt;
  }
  QrModules modules{code->width, {}};
  modules.dark.reserve(static_cast<std::size_t>(code->width) * code->width);
  for (int i = 0; i < code->width * code->width; ++i) modules.dark.push_back((code->data[i] & 1) != 0);
  QRcode_free(code);
  return modules;
}

}  // namespace glendrow::platform
