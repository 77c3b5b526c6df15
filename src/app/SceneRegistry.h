#pragma once
// The one place where screens become scenes: every screen's builder is registered here by its
// scene name. The driver's test scenes come in only when asked for (--scene-test, tests).

namespace glendrow::platform {
class SceneManager;
}
namespace glendrow::content {
struct ContentStores;
}

namespace glendrow::app {

struct Settings;

// `settings` gives the scenes their settings from the run's (the map service address).
void RegisterScenes(platform::SceneManager& scenes, content::ContentStores& stores, const Settings& settings);
void RegisterTestScenes(platform::SceneManager& scenes);

}  // namespace glendrow::app
