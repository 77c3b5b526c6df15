#pragma once
// Encodes pictures into the bytes of JPEG and PNG files. An empty result means the encoder failed.

#include <cstdint>
#include <vector>

#include "Image.h"

namespace glendrow::sample {

std::vector<std::uint8_t> EncodeJpeg(const Image& image, int quality);
// Keeps the alpha channel, so icons stay transparent around the drawing.
std::vector<std::uint8_t> EncodePng(const Image& image);

}  // namespace glendrow::sample
