// The GPX track reader on any file a --location gpx: setting could name.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/services/location/GpxTrack.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  (void)glendrow::platform::GpxTrack::Parse(std::string_view(reinterpret_cast<const char*>(data), size),
                                            error);
  return 0;
}
