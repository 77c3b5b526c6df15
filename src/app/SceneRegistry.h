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

void RegisterScenes(platform::SceneManager& scenes, content::ContentStores& stores);
void RegisterTestScenes(platform::SceneManager& scenes);

}  // namespace glendrow::app
