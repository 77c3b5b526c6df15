// The picture decoders on any file found in the media cache: the header read that gives the
// native size, then the pixel decode as a screen would ask for it (at a small display size, so
// that the fuzzer spends its time in the decoders rather than in resizing).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzSupport.h"
#include "platform/services/images/ImageCodec.h"

using glendrow::platform::ImageCodec;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static glendrow::fuzz::SilentLog log;
  static const bool limited = (ImageCodec::SetDisplayLimit(64, 64), true);
  (void)limited;
  auto texture = ImageCodec::DecodeBytes(std::vector<std::uint8_t>(data, data + size));
  (void)texture->Pixels();
  return 0;
}
