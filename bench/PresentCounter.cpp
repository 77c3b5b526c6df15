// Preloaded into a glendrow process by bench_power (LD_PRELOAD): counts the frames the program
// presents and the pointer events it takes from SDL, into a shared file the bench reads while
// the program runs. It counts at SDL's door, so it measures any build of the app the same way.

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "PowerCounters.h"

namespace {

glendrow::bench::PowerCounters* Counters() {
  static glendrow::bench::PowerCounters* counters = []() -> glendrow::bench::PowerCounters* {
    const char* path = std::getenv(glendrow::bench::kPowerCountersVariable);
    int fd = path ? ::open(path, O_RDWR) : -1;
    if (fd < 0) return nullptr;
    void* mapped =
        ::mmap(nullptr, sizeof(glendrow::bench::PowerCounters), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    return mapped == MAP_FAILED ? nullptr : static_cast<glendrow::bench::PowerCounters*>(mapped);
  }();
  return counters;
}

void Count(std::atomic<std::uint64_t> glendrow::bench::PowerCounters::*field) {
  if (auto* counters = Counters()) (counters->*field).fetch_add(1, std::memory_order_relaxed);
}

template <class F>
F Next(const char* name) {
  return reinterpret_cast<F>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
  static auto next = Next<void (*)(SDL_Renderer*)>("SDL_RenderPresent");
  Count(&glendrow::bench::PowerCounters::presents);
  next(renderer);
}

extern "C" int SDL_PollEvent(SDL_Event* event) {
  static auto next = Next<int (*)(SDL_Event*)>("SDL_PollEvent");
  const int got = next(event);
  if (got == 1 && event) {
    if (event->type == SDL_MOUSEMOTION) Count(&glendrow::bench::PowerCounters::motions);
    if (event->type == SDL_MOUSEBUTTONDOWN || event->type == SDL_MOUSEBUTTONUP)
      Count(&glendrow::bench::PowerCounters::buttons);
  }
  return got;
}
