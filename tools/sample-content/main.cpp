// glendrow-sample-content: writes a content folder (feeds and media) for the content server to serve.
// By default the real sample content; with --large N made-up content of N objects for benchmarks.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <string>

#include "SampleContent.h"

namespace {

using glendrow::sample::PhotoSize;

// Accepts "WIDTHxHEIGHT" with sides from 16 to 8192 pixels.
std::string ParsePhotoSize(const std::string& text, PhotoSize& size) {
  int width = 0, height = 0;
  char x = 0, rest = 0;
  // The fourth conversion is there to stay unfilled: "1600x1200" gives exactly 3 fields, while
  // "1600x1200px" also fills rest, gives 4 and is turned down.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < 16 ||
      height < 16 || width > 8192 || height > 8192) {
    return "photo size must be WIDTHxHEIGHT, each 16 to 8192, e.g. 1600x1200";
  }
  // size is written only once the text has passed, so a failed parse leaves the caller's value
  // alone. The empty string returned next means success.
  size = {width, height};
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the Glendrow sample content: feeds under api/v1/ and media under storage/."};
  std::string out;
  std::uint64_t seed = 1;
  std::string photoSize = "1600x1200";
  int objects = 0;
  glendrow::sample::LargeOptions large;
  // -1 stands for an option not given. The NonNegativeNumber check below keeps it from being
  // passed by hand, so an explicit 0 still differs from no value.
  int audioFiles = -1;
  app.add_option("--out", out, "output folder (created; earlier output in it is replaced)")->required();
  app.add_option("--seed", seed, "seed of the generated pictures, times and positions")
      ->capture_default_str();
  app.add_option("--photo-size", photoSize, "size of the object photos, WIDTHxHEIGHT")->capture_default_str();
  // objects stays 0 unless --large is given, and PositiveNumber refuses 0, so objects > 0 is
  // enough later to tell which kind of content to write.
  auto* largeFlag = app.add_option("--large", objects, "make N synthetic objects for benchmarks instead")
                        ->check(CLI::PositiveNumber);
  app.add_option("--objects-per-route", large.objectsPerRoute, "synthetic objects per route")
      ->check(CLI::PositiveNumber)
      ->needs(largeFlag)
      ->capture_default_str();
  app.add_option("--photos-per-object", large.photosPerObject, "photos of each synthetic object")
      ->check(CLI::NonNegativeNumber)
      ->needs(largeFlag)
      ->capture_default_str();
  app.add_option("--audio-files", audioFiles, "number of tone audio files (default: 2 for every 5 objects)")
      ->check(CLI::NonNegativeNumber)
      ->needs(largeFlag);
  app.add_option("--audio-seconds", large.audioSeconds, "length of each tone audio file")
      ->check(CLI::PositiveNumber)
      ->needs(largeFlag)
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  try {
    PhotoSize size;
    // Checked before any content is generated. A malformed size exits with 2, an exception with 1.
    if (std::string error = ParsePhotoSize(photoSize, size); !error.empty()) {
      std::fprintf(stderr, "glendrow-sample-content: %s\n", error.c_str());
      return 2;
    }
    if (objects > 0) {
      large.out = out;
      large.seed = seed;
      large.objects = objects;
      large.photoSize = size;
      // The default rounds two fifths of the object count to the nearest whole number: 1 object
      // gives 4 / 5 = 0 files, 3 give 8 / 5 = 1 and 5 give 12 / 5 = 2.
      large.audioFiles = audioFiles >= 0 ? audioFiles : (objects * 2 + 2) / 5;
      return glendrow::sample::GenerateLargeContent(large);
    }
    return glendrow::sample::GenerateSampleContent({out, seed, size});
  } catch (const std::exception& error) {
    std::fprintf(stderr, "glendrow-sample-content: %s\n", error.what());
    return 1;
  }
}
