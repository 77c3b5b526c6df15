#pragma once
// The self-check a poster must pass before it is written: the page is rasterised at 150 dpi and
// read by the app's own QR decoder; the code must read back exactly as the expected text.

#include <optional>
#include <string>

#include "PosterPainter.h"
#include "platform/engine/Texture.h"

namespace glendrow::tools {

class PosterCheck {
 public:
  static constexpr double dpi = 150;

  // The page as RGBA pixels at `dpi`; empty, with `problem` set, when it cannot be painted.
  // `cut`, when given, gets a line for each text cut to its box.
  static std::optional<platform::PixelBuffer> Raster(PaperSize paper, const PosterContent& content,
                                                     const QrSymbol& symbol, std::string& problem,
                                                     std::vector<std::string>* cut = nullptr);
  // Empty when the page reads back as content.code; otherwise what went wrong.
  static std::string Verify(PaperSize paper, const PosterContent& content, const QrSymbol& symbol,
                            std::vector<std::string>* cut = nullptr);
};

}  // namespace glendrow::tools
