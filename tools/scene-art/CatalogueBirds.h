#pragma once
// Stamps the sample content's painted bird icons into scenes, so the start art shows the same
// birds the app's collection does.

#include <string_view>

#include "SceneryBrush.h"

namespace glendrow::art {

// Draws the bird named `englishName` standing with its feet at `feet`, `height` pixels tall
// (icon height), facing right or mirrored to face left.
void StampCatalogueBird(Image& image, std::string_view englishName, Point feet, double height, bool faceLeft);

}  // namespace glendrow::art
