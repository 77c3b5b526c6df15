#pragma once
// Paints the four mini game habitats, each recognisable at a glance: a spruce and birch forest,
// sea dunes with a sand fence, a misty bog with reeds and a boardwalk, a meadow with a lone oak.

#include <string_view>
#include <vector>

#include "HabitatArt.h"

namespace glendrow::art {

HabitatArt PaintForestHabitat(int width, int height);
HabitatArt PaintDunesHabitat(int width, int height);
HabitatArt PaintSwampHabitat(int width, int height);
HabitatArt PaintMeadowHabitat(int width, int height);

struct HabitatKind {
  std::string_view name;  // the asset file stem: "forest", "dunes", "swamp", "meadow"
  HabitatArt (*paint)(int width, int height);
  bool foreground;  // whether the painter gives a parallax foreground layer
};

const std::vector<HabitatKind>& HabitatKinds();

}  // namespace glendrow::art
