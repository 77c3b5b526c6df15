#pragma once
// The two kinds of content the tool makes. Each writes the whole output folder, prints a one-line
// summary and gives the process exit code.

#include <cstdint>
#include <filesystem>

namespace glendrow::sample {

struct PhotoSize {
  int width = 1600;
  int height = 1200;
};

// Real birds, routes and places, with spoken audio guides where espeak-ng is installed.
struct SampleOptions {
  std::filesystem::path out;
  std::uint64_t seed = 1;
  PhotoSize photoSize;
};

// Many made-up objects for benchmarks, with generated photos and tone audio files.
struct LargeOptions {
  std::filesystem::path out;
  std::uint64_t seed = 1;
  int objects = 100;
  int objectsPerRoute = 10;
  int photosPerObject = 3;
  PhotoSize photoSize;
  int audioFiles = 40;
  double audioSeconds = 3.0;
};

int GenerateSampleContent(const SampleOptions& options);
int GenerateLargeContent(const LargeOptions& options);

}  // namespace glendrow::sample
