// glendrow-scene-art: paints the app's scene pictures (start screen art, mini game habitats with
// their hiding spots) into an asset folder. The build runs it; the same sources always give the
// same files.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "SceneArtWriter.h"

int main(int argc, char** argv) {
  CLI::App app{"Paints the Glendrow scene pictures into an asset folder."};
  std::string out;
  unsigned threads = 3;
  app.add_option("--out", out, "asset folder (created; the pictures in it are replaced)")->required();
  app.add_option("--threads", threads, "pictures painted at once")
      ->check(CLI::Range(1, 16))
      ->capture_default_str();
  CLI11_PARSE(app, argc, argv);

  std::string error;
  if (!glendrow::art::WriteSceneArt(out, {}, threads, error)) {
    std::fprintf(stderr, "glendrow-scene-art: %s\n", error.c_str());
    return 1;
  }
  std::printf("glendrow-scene-art: %zu files in %s\n", glendrow::art::SceneArtFiles().size(), out.c_str());
  return 0;
}
