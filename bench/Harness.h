#pragma once
// Benches that build a screen or a service inside their own process measure a harness, not the
// app as a user starts it (bench_sync and bench_power time the glendrow binary itself). Each says
// so at the top of its output, so that no figure of theirs is read as the app's.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace glendrow::bench {

inline std::string HarnessLine(const char* what) {
  return std::string("harness: ") + what +
         " inside this bench's process, not the glendrow binary (bench_sync and bench_power time that)";
}

inline void SayHarness(const char* what) {
  std::printf("%s\n", HarnessLine(what).c_str());
}

inline int RunHarnessBenchmarks(int argc, char** argv, const char* what) {
  benchmark::AddCustomContext("figures", HarnessLine(what));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace glendrow::bench
