/*
 * Keeps the one table that ties each habitat's name to its painter and says whether it has a
 * foreground.
 */
#include "HabitatPainter.h"

namespace glendrow::art {

// The flag must match what the painter returns: SceneArtFiles() lists files by the flag, but
// WriteHabitat() writes by the result.
const std::vector<HabitatKind>& HabitatKinds() {
  static const std::vector<HabitatKind> kinds = {{"forest", PaintForestHabitat, true},
                                                 {"dunes", PaintDunesHabitat, false},
                                                 {"swamp", PaintSwampHabitat, true},
                                                 {"meadow", PaintMeadowHabitat, false}};
  return kinds;
}

}  // namespace glendrow::art
