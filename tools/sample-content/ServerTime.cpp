/*
 * Turns a seed and a serial number into a repeatable UTC timestamp.
 */
#include "ServerTime.h"

#include <ctime>

#include "Rng.h"

namespace glendrow::sample {

std::string ServerTime(std::uint64_t seed, int serial) {
  Rng rng(Rng::Mix(seed, static_cast<std::uint64_t>(serial)));
  const std::time_t start = 1706745600;  // 2024-02-01 00:00:00 UTC
  // Serials advance in four-hour steps; 5000 starts again at the first step.
  std::time_t when = start + static_cast<std::time_t>(serial % 5000) * 4 * 3600 + rng.Int(0, 4 * 3600);
  std::tm parts{};
  gmtime_r(&when, &parts);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S.000000Z", &parts);
  return text;
}

}  // namespace glendrow::sample
