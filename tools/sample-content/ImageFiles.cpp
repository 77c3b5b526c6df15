/*
 * Turns RGBA pixels, four bytes each with rows packed without gaps, into a JPEG through TurboJPEG
 * or a PNG through libpng. Both encoders build the whole file in memory and release their library
 * handles on success and failure alike. TurboJPEG hands over a finished buffer, while libpng
 * delivers its output piece by piece through a write callback.
 */
#include "ImageFiles.h"

#include <png.h>
#include <turbojpeg.h>

namespace glendrow::sample {

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality) {
  tjhandle handle = tjInitCompress();
  if (handle == nullptr) return {};
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  int result = tjCompress2(handle, image.pixels().data(), image.width(), image.width() * 4, image.height(),
                           TJPF_RGBA, &buffer, &size, TJSAMP_420, quality, TJFLAG_ACCURATEDCT);
  std::vector<std::uint8_t> bytes;
  if (result == 0) bytes.assign(buffer, buffer + size);
  // TurboJPEG allocated this buffer, so its own free function must release it, after the bytes are
  // copied.
  tjFree(buffer);
  tjDestroy(handle);
  return bytes;
}

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

void NoFlush(png_structp) {}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image, int compressionLevel) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr) return {};
  png_infop info = png_create_info_struct(png);
  std::vector<std::uint8_t> bytes;
  // libpng reports errors by longjmp; nothing with a destructor is created between here and the end.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  // The vector travels as libpng's io pointer, which AppendToVector casts back, so the two types
  // must match.
  png_set_write_fn(png, &bytes, AppendToVector, NoFlush);
  png_set_compression_level(png, compressionLevel);
  png_set_IHDR(png, info, image.width(), image.height(), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  const std::uint8_t* row = image.pixels().data();
  // A row takes width * 4 bytes, so 100 pixels move the pointer by 400.
  for (int y = 0; y < image.height(); ++y, row += image.width() * 4) {
    png_write_row(png, const_cast<png_bytep>(row));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace glendrow::sample
