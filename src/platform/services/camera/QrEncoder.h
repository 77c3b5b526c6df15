#pragma once
// The modules of a QR code holding a text: the desktop build draws them with zxing-cpp's writer
// (ZxingQrEncoder.cpp), the browser build with libqrencode (WebQrEncoder.cpp). UTF-8 text, byte
// mode, the smallest version that holds it, no quiet zone.

#include <optional>
#include <string>
#include <vector>

namespace glendrow::platform {

struct QrModules {
  int side = 0;
  std::vector<bool> dark;  // row by row, side * side
  bool get(int x, int y) const { return dark[static_cast<std::size_t>(y) * side + x]; }
};

// Nothing when no QR code can hold the text (it is logged).
std::optional<QrModules> EncodeQr(const std::string& text);

}  // namespace glendrow::platform
