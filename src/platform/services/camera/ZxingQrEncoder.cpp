#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include "platform/engine/Log.h"
#include "platform/services/camera/QrEncoder.h"

namespace glendrow::platform {

std::optional<QrModules> EncodeQr(const std::string& text) {
  try {
    const ZXing::BitMatrix matrix = ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode)
                                        .setEncoding(ZXing::CharacterSet::UTF8)
                                        .setMargin(0)
                                        .encode(text, 0, 0);
    QrModules modules{matrix.width(), {}};
    modules.dark.reserve(static_cast<std::size_t>(matrix.width()) * matrix.height());
    for (int y = 0; y < matrix.height(); ++y)
      for (int x = 0; x < matrix.width(); ++x) modules.dark.push_back(matrix.get(x, y));
    return modules;
  } catch (const std::exception& error) {
    Log::Warning(std::string("No QR code can hold this text: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace glendrow::platform
