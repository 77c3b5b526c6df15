#pragma once
// The modules of a QR code holding a text: the desktop build draws them with zxing-cpp's writer
// (ZxingQrEncoder.cpp), the browser build with libqrencode (WebQrEncoder.cpp). The smallest version
// that holds the text at the given correction, the mode chosen by the text, no quiet zone.

#include <optional>
#include <string>
#include <vector>

namespace glendrow::platform {

struct QrModules {
  int side = 0;
  std::vector<bool> dark;  // row by row, side * side
  bool get(int x, int y) const { return dark[static_cast<std::size_t>(y) * side + x]; }
};

enum class QrCorrection { L, M, Q, H };

// Nothing when no QR code can hold the text at that correction.
std::optional<QrModules> EncodeQr(const std::string& text, QrCorrection correction);

}  // namespace glendrow::platform
