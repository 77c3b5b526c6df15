#pragma once
// Lays out scene "Start": first the four long-lived services (in the order their start steps
// must run, before the screen's own), then the screen: language art, title, the language
// buttons, the routes button and the two pop-ups, hidden at load, wired to StartScreenControls.

namespace glendrow::platform {
class Scene;
}
namespace glendrow::content {
struct ContentStores;
}

namespace glendrow::screens {

void BuildStartScene(platform::Scene& scene, content::ContentStores& stores);

}  // namespace glendrow::screens
