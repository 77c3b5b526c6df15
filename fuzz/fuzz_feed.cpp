// The four feed decoders on any body the server (or something pretending to be it) could send.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "content/FeedDecoder.h"

using glendrow::content::FeedDecoder;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static glendrow::fuzz::SilentLog log;
  std::string_view body(reinterpret_cast<const char*>(data), size);
  (void)FeedDecoder::DecodeBirds(body);
  (void)FeedDecoder::DecodeRoutes(body);
  (void)FeedDecoder::DecodeSeasons(body);
  (void)FeedDecoder::DecodeEnvironments(body);
  return 0;
}
