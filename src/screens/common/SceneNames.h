#pragma once
// The names of the app's scenes, as screens load them and the scene registry registers them, and
// the one way a screen opens another.

#include <string>

namespace glendrow::screens::scene {

inline constexpr const char* kStart = "Start";
inline constexpr const char* kRoutes = "Routes";
inline constexpr const char* kObjects = "Objects";
inline constexpr const char* kObject = "Object";
inline constexpr const char* kRouteMap = "RouteMap";
inline constexpr const char* kQrScan = "QRScan";
inline constexpr const char* kMiniGameForest = "MiniGame_Forest";
inline constexpr const char* kMiniGameDunes = "MiniGame_Dunes";
inline constexpr const char* kMiniGameSwamp = "MiniGame_Swamp";
inline constexpr const char* kMiniGameMeadow = "MiniGame_Meadow";
inline constexpr const char* kObjectFound = "ObjectFound";
inline constexpr const char* kCollection = "Collection";
inline constexpr const char* kBird = "Bird";
inline constexpr const char* kArMode = "ARMode";
inline constexpr const char* kGallery = "Gallery";

// Whether this build has the scene (a screen still to come is not registered yet).
bool Exists(const std::string& name);
// Loads the scene at the end of the frame; a scene this build lacks is logged and not loaded,
// and the answer is false.
bool Open(const std::string& name);

}  // namespace glendrow::screens::scene
