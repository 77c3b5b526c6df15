// QrScanner's decoder on zxing-cpp, linked in where the library is (the browser decodes with its
// own build of it, WebQrDecoder.cpp).
#include <ZXing/ReadBarcode.h>

#include "platform/engine/Log.h"
#include "platform/services/camera/QrScanner.h"

namespace glendrow::platform {

bool QrScanner::DecoderReady() {
  return true;
}

std::optional<QrCode> QrScanner::Decode(const PixelBuffer& picture) {
  const std::size_t needed = static_cast<std::size_t>(picture.width) * picture.height * 4;
  if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < needed) return std::nullopt;
  try {
    ZXing::ImageView view(picture.rgba.data(), picture.width, picture.height, ZXing::ImageFormat::RGBX);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    for (const ZXing::Result& result : ZXing::ReadBarcodes(view, hints))
      if (result.isValid()) return QrCode{ZXing::ToString(result.format()), result.text()};
  } catch (const std::exception& error) {
    Log::Warning(std::string("A camera picture could not be decoded: ") + error.what());
  }
  return std::nullopt;
}

}  // namespace glendrow::platform
