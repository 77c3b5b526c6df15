#pragma once
// A kit piece on a real engine: the scene built by a builder, laid out every frame, the
// localisation layer over a preference store in a temp folder, and a finger that presses and
// releases through the scene's EventSystem (a frame each) or presses the back key.

#include <functional>
#include <string>

#include "app/BackDispatch.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/storage/PreferenceStore.h"
#include "support/TempDir.h"

namespace glendrow::test {

class KitScene {
 public:
  explicit KitScene(const std::string& language = "Lithuanian") : localisation{&prefs, language} {
    platform::Localisation::SetInstance(&localisation);
    platform::Canvas::SetScreenSize(1080, 1920);
    f.engine.AddHook(platform::FramePhase::Layout, [] { platform::UiLayout::Run(); });
  }
  ~KitScene() {
    f.engine.Shutdown();
    platform::Localisation::SetInstance(nullptr);
  }
  KitScene(const KitScene&) = delete;
  KitScene& operator=(const KitScene&) = delete;

  // Builds the scene and lets it come up and settle.
  void Build(std::function<void()> builder, int frames = 3) {
    f.engine.scenes().Register("Kit", [builder = std::move(builder)](platform::Scene&) { builder(); });
    f.engine.LoadFirstScene("Kit");
    Frames(frames);
  }
  void Frames(int count) { f.Steps(count, 1.0 / 60); }

  platform::GameObject& Find(const std::string& path) {
    platform::GameObject* found = f.engine.scenes().activeScene().Find(path);
    EXPECT_NE(found, nullptr) << path;
    return *found;
  }
  static platform::Vector2 CentreOf(const platform::GameObject& object) {
    return platform::Canvas::WorldToScreen(object.rectTransform()->worldRect().center());
  }
  // A finger's tap: press and release at a screen point, one frame each.
  void TapAt(platform::Vector2 screen) {
    for (auto type : {platform::InputEvent::Type::PointerDown, platform::InputEvent::Type::PointerUp}) {
      platform::EventSystem::current()->Inject({type, screen});
      f.Step(1.0 / 60);
    }
  }
  void Tap(const std::string& path) { TapAt(CentreOf(Find(path))); }
  void Back() {
    app::DispatchBack();
    f.Step(1.0 / 60);
  }

  TempDir dir;
  platform::PreferenceStore prefs{dir.path() / "preferences.json"};
  platform::Localisation localisation;
  EngineFixture f;
};

}  // namespace glendrow::test
