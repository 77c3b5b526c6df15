#pragma once
// Writes every scene picture into an asset folder:
//
//   start/lt_background.png, start/en_background.png             1080 x 1920, the start screen
//   start/lt_background_popup.png, start/en_background_popup.png   960 x 900, behind its pop-ups
//   habitats/<habitat>.png                                         2400 x 3200, the mini game
//   habitats/<habitat>_spots.json                                  the picture's hiding spots
//   habitats/<habitat>_foreground.png                              a parallax layer (forest, swamp)
//
// for the habitats forest, dunes, swamp and meadow.

#include <filesystem>
#include <string>
#include <vector>

namespace glendrow::art {

struct SceneArtSizes {
  int backgroundWidth = 1080, backgroundHeight = 1920;
  int popupWidth = 960, popupHeight = 900;
  int habitatWidth = 2400, habitatHeight = 3200;
};

// The files' paths relative to the asset folder, in the order above.
std::vector<std::string> SceneArtFiles();

// Paints and writes them on up to `threads` threads; false, with the reason in `error`, when a
// file could not be written.
bool WriteSceneArt(const std::filesystem::path& folder, const SceneArtSizes& sizes, unsigned threads,
                   std::string& error);

}  // namespace glendrow::art
