#pragma once
// The mini game scene of a habitat, by the object's `enviroment_id`: 1 forest, 2 dunes, 3 swamp,
// and the meadow for 4 and every other value. The object screen and the QR check-in open the
// mini game through this one table.

#include <cstdint>

namespace glendrow::screens::scene {

const char* MiniGameOf(std::int32_t enviroment_id);

}  // namespace glendrow::screens::scene
