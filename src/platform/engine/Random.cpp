/*
 * Draws integers and floats from one shared Mersenne Twister, created with a fixed seed on first
 * use, so that a run repeats as long as the calls come in the same order.
 */
#include "platform/engine/Random.h"

namespace glendrow::platform {

std::mt19937& Random::engine() {
  static std::mt19937 generator{5489u};
  return generator;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the distance between two ints can overflow an int.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely without relying on library distributions.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t draw;
  // With a span of 10 the limit is 4294967290, so the six highest draws are thrown away and each
  // remainder stays equally likely.
  do draw = engine()();
  while (draw >= limit);
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) {
  if (max <= min) return min;
  const double unit = static_cast<double>(engine()()) / 4294967295.0;  // [0, 1], both ends reachable
  const float value = static_cast<float>(min + (max - min) * unit);
  // Rounding from double to float could land just above max.
  return value > max ? max : value;
}

}  // namespace glendrow::platform
