#pragma once
// Decodes picture files into textures and writes PNG files.
//
// A decoded texture knows its native size at once: only the header is read (JPEG and PNG; GIF,
// WebP and BMP are decoded once to learn it; no other format is decoded). Its pixels are decoded when they
// are first asked for, fitted inside the display limit, and kept in PixelCache::Instance(); after an eviction
// they are decoded again. A file-backed texture keeps only its path and reads the file again; a
// bytes-backed one keeps the compressed bytes. Input that cannot be decoded gives a 2 x 2 grey
// texture and a warning; a file that has gone by the time its pixels are needed gives 2 x 2 grey
// pixels (the native size stays) and a warning. While a decoder elsewhere is making a texture's
// pixels (PixelCache::OnItsWay), the texture gives none rather than decode them itself. A picture whose
// header claims more pixels than the pixel budget is refused before anything is decoded (a warning and the
// grey texture): a tiny file may claim gigabytes of pixels. So is a PNG whose header declares more than its
// body can hold.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Texture.h"

namespace glendrow::platform {

class ImageCodec {
 public:
  static constexpr int kDefaultDisplayWidth = 1080;
  static constexpr int kDefaultDisplayHeight = 1920;
  static constexpr std::uint32_t kFallbackColor = 0x808080ff;
  // A photo never needs more; 50 megapixels decode to 200 MB of RGBA.
  static constexpr std::int64_t kDefaultPixelBudget = 50'000'000;

  static std::shared_ptr<Texture> DecodeFile(const std::string& path);
  // DecodeFile without a stand-in: null, and no warning, when the header cannot be read or claims
  // more pixels than the budget.
  static std::shared_ptr<Texture> OpenFile(const std::string& path);
  static std::shared_ptr<Texture> DecodeBytes(std::vector<std::uint8_t> bytes);

  // Decodes now, fitted inside maxWidth x maxHeight keeping the aspect ratio, never enlarged.
  // Empty when the bytes are not a picture.
  static std::optional<PixelBuffer> DecodePixels(std::span<const std::uint8_t> bytes, int maxWidth,
                                                 int maxHeight);
  // The DecodePixels calls made on the calling thread so far: tells whether a frame decoded.
  static long DecodesOnThisThread();

  // An RGBA picture as PNG bytes; empty, with the reason in error, when it cannot be encoded.
  static std::optional<std::vector<std::uint8_t>> EncodePngBytes(const PixelBuffer& pixels,
                                                                 std::string& error);
  // Writes an RGBA picture as a PNG file through the durable write: the file appears complete or
  // not at all. False, with one error line saying why ("Could not write PNG ...: No space left on
  // device"), on failure.
  static bool EncodePng(const PixelBuffer& pixels, const std::string& path);

  // The decode a texture's Pixels() would do now, as a job that may run on another thread and
  // touches neither the texture nor the pixel cache (empty when the decode fails); null for a
  // texture whose pixels are not decoded on demand.
  static std::function<std::optional<PixelBuffer>()> PixelsJob(const Texture& texture);

  // The largest size pixels are decoded at: the screen size. Applies to decodes from now on.
  static void SetDisplayLimit(int width, int height);
  static int displayWidth();
  static int displayHeight();

  // The most pixels (width x height) a picture may have to be decoded. Applies from now on.
  static void SetPixelBudget(std::int64_t pixels);
  static std::int64_t pixelBudget();
};

}  // namespace glendrow::platform
