// The mini game's frame time while the visitor pans a habitat picture: the forest (2400 x 3200,
// with its foreground layer moved by a parallax), a finger dragging left and right across it, one
// frame per pointer move, each frame laid out and drawn headless with the software renderer at
// phone size. Median and 99th percentile.
//
// Yardstick in the same run: the same renderer drawing only the bare picture at the same pan
// positions (the picture's own draw command of each measured frame, replayed alone), which is the
// least a frame of the game can cost.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "Harness.h"
#include "HeadlessDrawing.h"
#include "content/ContentStores.h"
#include "content/RouteJsonObject.h"
#include "platform/engine/DrawList.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/render/SdlFontMetrics.h"
#include "platform/render/SdlRenderer.h"
#include "platform/services/locale/Localisation.h"
#include "platform/services/storage/Files.h"
#include "screens/minigame/MiniGameScene.h"
#include "state/BirdManager.h"
#include "state/RouteAndObjectManager.h"

namespace {

using namespace glendrow;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 900;
constexpr float kStepPixels = 24;  // finger movement per frame
constexpr int kStepsPerSweep = 40;

double Ms(Clock::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

void Print(const char* what, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-46s median %6.2f ms  p99 %6.2f ms  max %6.2f ms  (%zu frames)\n", what, ms[ms.size() / 2],
              ms[ms.size() * 99 / 100], ms.back(), ms.size());
}

class Bench {
 public:
  Bench() {
    renderer_ = bench::HeadlessScreen();
    if (!renderer_) return;
    platform::Files::SetInstance(&files_);
    platform::Localisation::SetInstance(&localisation_);
    engine_.AddHook(platform::FramePhase::Input, platform::EventSystem::ProcessCurrent);
    engine_.AddHook(platform::FramePhase::Layout, [] { platform::UiLayout::Run(); });
    engine_.AddHook(platform::FramePhase::Render, [this] {
      list_ = {};
      platform::UiDrawListBuilder::Build(list_);
      renderer_->Draw(list_);
    });
    engine_.scenes().Register("Start", [this](platform::Scene&) {
      auto& services = platform::GameObject::Create("Services");
      services.AddComponent<state::RouteAndObjectManager>().routesData = &stores_.routes;
      services.AddComponent<state::BirdManager>().birdsData = &stores_.birds;
    });
    const screens::Habitat& forest = screens::MiniGameScene::Habitats()[0];
    engine_.scenes().Register(forest.sceneName,
                              [&forest](platform::Scene&) { screens::MiniGameScene::Build(forest); });
    sceneName_ = forest.sceneName;
  }
  ~Bench() {
    engine_.Shutdown();
    platform::Localisation::SetInstance(nullptr);
    platform::Files::SetInstance(nullptr);
    platform::FontMetrics::SetCurrent(nullptr);
  }
  bool ok() const { return renderer_ != nullptr; }

  void OpenGame() {
    stores_.birds.updateBirdData(
        {.id = 7, .name_lt = "Gandras", .name_en = "Stork", .description_lt = "Gandras"});
    (*stores_.birds.birds)[0]->icon = platform::MemoryTexture::Solid(512, 512, 0x885533ff);
    content::RouteJsonObject route;
    route.routeobjs.push_back({.name_lt = "Objektas", .name_en = "Object", .id = 1, .paukstis_id = 7});
    stores_.routes.updateRouteData(route);
    engine_.LoadFirstScene("Start");
    Frame();
    state::RouteAndObjectManager::Instance()->selectedRoute = 0;
    state::RouteAndObjectManager::Instance()->selectedObject = 0;
    engine_.scenes().LoadScene(sceneName_);
    for (int i = 0; i < 10; ++i) Frame();  // load, set-up, the picture's first drawing
  }

  // A finger pressed at the centre, swept left and right; every frame is timed and the
  // picture's own draw command (the first: it lies lowest) kept for the yardstick.
  std::vector<double> Pan(std::vector<platform::DrawCommand>& pictures) {
    std::vector<double> ms;
    platform::Vector2 finger{540, 960};
    Send(platform::InputEvent::Type::PointerDown, finger);
    for (int i = 0; i < kFrames; ++i) {
      const float direction = (i / kStepsPerSweep) % 2 == 0 ? -1.f : 1.f;
      finger.x += direction * kStepPixels;
      const auto start = Clock::now();
      Send(platform::InputEvent::Type::PointerMove, finger);
      ms.push_back(Ms(Clock::now() - start));
      pictures.push_back(list_.commands.front());
    }
    Send(platform::InputEvent::Type::PointerUp, finger);
    return ms;
  }

  std::vector<double> DrawBarePicture(const std::vector<platform::DrawCommand>& pictures) {
    std::vector<double> ms;
    platform::DrawList bare;
    bare.background = list_.background;
    for (const platform::DrawCommand& picture : pictures) {
      bare.commands = {picture};
      const auto start = Clock::now();
      renderer_->Draw(bare);
      ms.push_back(Ms(Clock::now() - start));
    }
    return ms;
  }

 private:
  void Send(platform::InputEvent::Type type, platform::Vector2 at) {
    platform::EventSystem::current()->Inject({type, at});
    Frame();
  }
  void Frame() {
    clock_.Advance(1.0 / 60);
    engine_.Frame();
  }

  content::ContentStores stores_;
  platform::Files files_{"/tmp", GLENDROW_BINARY_DIR "/assets"};
  platform::Localisation localisation_{nullptr, std::string(platform::Localisation::kLithuanian)};
  std::unique_ptr<platform::SdlRenderer> renderer_;
  platform::DrawList list_;
  platform::ManualClock clock_;
  platform::Engine engine_{clock_};
  const char* sceneName_ = nullptr;
};

}  // namespace

int main() {
  glendrow::bench::SayHarness("the mini game screen, built");
  Bench bench;
  if (!bench.ok()) {
    std::fprintf(stderr, "no headless renderer\n");
    return 1;
  }
  bench.OpenGame();
  std::vector<platform::DrawCommand> pictures;
  const std::vector<double> game = bench.Pan(pictures);
  const std::vector<double> bare = bench.DrawBarePicture(pictures);
  std::printf("forest habitat 2400 x 3200 on a 1080 x 1920 screen, %d frames of panning\n", kFrames);
  Print("mini game frame while panning", game);
  Print("yardstick: the renderer drawing the bare picture", bare);
  return 0;
}
