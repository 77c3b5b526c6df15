/*
 * Paints a poster into an image in memory and has the QR decoder read it back, so the laid-out
 * page is tested and not just the symbol. Verify calls Raster, which lets PosterPainter draw and
 * ToRgba repack the pixels, then compares the decoded text with content.code. No state is kept
 * between calls: a failure travels up as `problem` and ends as the string Verify returns.
 */
#include "PosterCheck.h"

#include <cairo.h>

#include <cmath>
#include <memory>

#include "platform/services/camera/QrScanner.h"

namespace glendrow::tools {
namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// An RGB24 pixel is a native 32-bit word whose top byte is undefined, so the channels are taken by
// shifting and alpha is set to 0xFF: 0x00D42A1B becomes D4 2A 1B FF.
platform::PixelBuffer ToRgba(cairo_surface_t* surface) {
  cairo_surface_flush(surface);
  platform::PixelBuffer pixels;
  pixels.width = cairo_image_surface_get_width(surface);
  pixels.height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  pixels.rgba.resize(std::size_t(pixels.width) * pixels.height * 4);
  for (int y = 0; y < pixels.height; ++y) {
    // Rows lie `stride` bytes apart, which cairo may make larger than width * 4.
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < pixels.width; ++x) {
      std::uint8_t* out = &pixels.rgba[(std::size_t(y) * pixels.width + x) * 4];
      out[0] = (row[x] >> 16) & 0xFF;
      out[1] = (row[x] >> 8) & 0xFF;
      out[2] = row[x] & 0xFF;
      out[3] = 0xFF;
    }
  }
  return pixels;
}

}  // namespace

std::optional<platform::PixelBuffer> PosterCheck::Raster(PaperSize paper, const PosterContent& content,
                                                         const QrSymbol& symbol, std::string& problem,
                                                         std::vector<std::string>* cut) {
  const double scale = dpi / 72;
  // A4 at scale 150 / 72 = 2.083 is 595.276 * 2.083 = 1240 by 1754 pixels.
  const int width = int(std::lround(PosterPainter::Width(paper) * scale));
  const int height = int(std::lround(PosterPainter::Height(paper) * scale));
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
  std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
  // Lets the painter keep working in points while the surface counts pixels.
  cairo_scale(cr.get(), scale, scale);
  if (!PosterPainter::Paint(cr.get(), paper, content, symbol, problem, cut)) return std::nullopt;
  return ToRgba(surface.get());
}

std::string PosterCheck::Verify(PaperSize paper, const PosterContent& content, const QrSymbol& symbol,
                                std::vector<std::string>* cut) {
  std::string problem;
  auto pixels = Raster(paper, content, symbol, problem, cut);
  if (!pixels) return problem;
  auto code = platform::QrScanner::Decode(*pixels);
  if (!code) return "the code on the page does not read at " + std::to_string(int(dpi)) + " dpi";
  if (code->text != content.code) return "the code on the page reads \"" + code->text + "\"";
  return {};
}

}  // namespace glendrow::tools
