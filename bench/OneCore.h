#pragma once
// Pins the calling thread, and the threads it starts later, to the first core it may run on, so
// that `taskset -c N` chooses the core.

#include <sched.h>

#include <cstdio>

inline void PinToOneCore() {
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(cpu, &one);
      sched_setaffinity(0, sizeof one, &one);
      std::printf("pinned to core %d\n", cpu);
      return;
    }
}
