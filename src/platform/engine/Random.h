#pragma once
// The app's one random source; seeded from the settings so tours and tests repeat exactly.

#include <cstdint>
#include <random>

namespace glendrow::platform {

class Random {
 public:
  static void InitState(std::uint32_t seed) { engine().seed(seed); }
  // Uniform in [minInclusive, maxExclusive); an empty range gives minInclusive.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends included.
  static float Range(float min, float max);

 private:
  static std::mt19937& engine();
};

}  // namespace glendrow::platform
