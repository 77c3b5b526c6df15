#pragma once
// Encodes pictures into the bytes of JPEG and PNG files. An empty result means the encoder failed.

#include <cstdint>
#include <vector>

#include "Image.h"

namespace glendrow::sample {

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);
// Keeps the alpha channel, so icons stay transparent around the drawing. The zlib level trades
// size for time (-1: zlib's default); large pictures made during a build want a fast one.
std::vector<std::uint8_t> EncodePng(const Image& image, int compressionLevel = -1);

}  // namespace glendrow::sample
