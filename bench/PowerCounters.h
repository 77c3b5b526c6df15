#pragma once
// The counters PresentCounter keeps in a file shared with bench_power (mapped by both).

#include <atomic>
#include <cstdint>

namespace glendrow::bench {

inline constexpr const char* kPowerCountersVariable = "GLENDROW_BENCH_COUNTERS";

struct PowerCounters {
  std::atomic<std::uint64_t> presents{0};  // SDL_RenderPresent calls: frames shown
  std::atomic<std::uint64_t> motions{0};   // pointer moves taken from the queue
  std::atomic<std::uint64_t> buttons{0};   // presses and releases taken from the queue
};

}  // namespace glendrow::bench
