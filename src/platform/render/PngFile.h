#pragma once
// PNG files of pixel buffers, written to a temporary name beside the target and renamed into
// place, so a reader never sees half a file.

#include <string>

#include "platform/engine/Texture.h"

namespace glendrow::platform {

class PngFile {
 public:
  // False (and a logged reason) when the file could not be written; nothing is left behind then.
  static bool Write(const std::string& path, const PixelBuffer& pixels);
};

}  // namespace glendrow::platform
