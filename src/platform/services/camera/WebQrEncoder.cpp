#include <qrencode.h>

#include "platform/services/camera/QrEncoder.h"

namespace glendrow::platform {
namespace {

QRecLevel Level(QrCorrection correction) {
  constexpr QRecLevel kLevels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
  return kLevels[static_cast<int>(correction)];
}

}  // namespace

std::optional<QrModules> EncodeQr(const std::string& text, QrCorrection correction) {
  // Case-sensitive, with the mode chosen per stretch of text, as the desktop writer does.
  QRcode* code = QRcode_encodeString(text.c_str(), 0, Level(correction), QR_MODE_8, 1);
  if (!code) return std::nullopt;
  QrModules modules{code->width, {}};
  modules.dark.reserve(static_cast<std::size_t>(code->width) * code->width);
  for (int i = 0; i < code->width * code->width; ++i) modules.dark.push_back((code->data[i] & 1) != 0);
  QRcode_free(code);
  return modules;
}

}  // namespace glendrow::platform
