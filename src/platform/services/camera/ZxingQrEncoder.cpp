#include <ZXing/BitMatrix.h>
#include <ZXing/MultiFormatWriter.h>

#include "platform/services/camera/QrCapacity.h"
#include "platform/services/camera/QrEncoder.h"

namespace glendrow::platform {
namespace {

// zxing's correction levels run 0-8: L, M, Q, H at 0, 4, 6, 8.
int EccLevel(QrCorrection correction) {
  constexpr int kLevels[] = {0, 4, 6, 8};
  return kLevels[static_cast<int>(correction)];
}

}  // namespace

std::optional<QrModules> EncodeQr(const std::string& text, QrCorrection correction) {
  try {
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    // Plain ASCII needs no character set marker, which leaves room for one more byte.
    if (!QrCapacity::IsAscii(text)) writer.setEncoding(ZXing::CharacterSet::UTF8);
    const ZXing::BitMatrix matrix = writer.setEccLevel(EccLevel(correction)).setMargin(0).encode(text, 0, 0);
    QrModules modules{matrix.width(), {}};
    modules.dark.reserve(static_cast<std::size_t>(matrix.width()) * matrix.height());
    for (int y = 0; y < matrix.height(); ++y)
      for (int x = 0; x < matrix.width(); ++x) modules.dark.push_back(matrix.get(x, y));
    return modules;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace glendrow::platform
