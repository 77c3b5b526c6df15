/*
 * Turns a text into a grid of dark and light modules by way of ZXing and copies it into the
 * symbol's own row-by-row storage. Exceptions from the writer end here as an empty result.
 */
#include "QrSymbol.h"

#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include <exception>

namespace glendrow::tools {

std::optional<QrSymbol> QrSymbol::Encode(const std::string& text) {
  try {
    // Level 8, the writer's highest, is QR level H.
    const ZXing::BitMatrix matrix =
        ZXing::MultiFormatWriter(ZXing::BarcodeFormat::QRCode).setEccLevel(8).setMargin(0).encode(text, 0, 0);
    QrSymbol symbol;
    // Size 0 by 0 with margin 0 yields one matrix cell per module.
    symbol.size_ = matrix.width();
    symbol.modules_.resize(std::size_t(symbol.size_) * symbol.size_);
    for (int y = 0; y < symbol.size_; ++y)
      for (int x = 0; x < symbol.size_; ++x)
        symbol.modules_[std::size_t(y) * symbol.size_ + x] = matrix.get(x, y);
    return symbol;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace glendrow::tools
