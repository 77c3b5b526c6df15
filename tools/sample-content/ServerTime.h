#pragma once
// Update times in the server's text form ("2024-03-05T14:07:31.000000Z"), made up but plausible and
// the same for the same seed and serial number, so repeated runs give identical feeds.

#include <cstdint>
#include <string>

namespace glendrow::sample {

std::string ServerTime(std::uint64_t seed, int serial);

}  // namespace glendrow::sample
