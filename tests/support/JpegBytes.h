#pragma once
// Real JPEG bytes from pixels, for tests and benches that need genuine photo files.

#include <turbojpeg.h>

#include <cstdint>
#include <vector>

namespace glendrow::test {

// `pixels` holds RGB (3 channels) or RGBA (4 channels) rows top to bottom; empty on failure.
inline std::vector<std::uint8_t> EncodeJpeg(const std::vector<std::uint8_t>& pixels, int width, int height,
                                            int channels = 3, int quality = 90,
                                            int subsampling = TJSAMP_444) {
  tjhandle handle = tjInitCompress();
  unsigned char* out = nullptr;
  unsigned long size = 0;
  const int format = channels == 4 ? TJPF_RGBA : TJPF_RGB;
  const int rc =
      tjCompress2(handle, pixels.data(), width, 0, height, format, &out, &size, subsampling, quality, 0);
  std::vector<std::uint8_t> bytes =
      rc == 0 ? std::vector<std::uint8_t>(out, out + size) : std::vector<std::uint8_t>{};
  tjFree(out);
  tjDestroy(handle);
  return bytes;
}

}  // namespace glendrow::test
