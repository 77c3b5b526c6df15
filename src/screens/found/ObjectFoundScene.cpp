/*
 * Builds the scene for a found bird: a painted glow, the bird's picture and its name on one centre
 * line, with buttons to leave. Build adds the controller first and then stores the pieces in its
 * fields as it makes them. The controller's Start checks those fields and fills in the picture and
 * the name, so both are left empty here.
 */
#include "screens/found/ObjectFoundScene.h"

#include <cmath>
#include <numbers>

#include "platform/engine/GameObject.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "screens/common/Buttons.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/SceneNames.h"
#include "screens/common/ScreenFrame.h"
#include "screens/found/ObjectFoundScreenController.h"

namespace glendrow::screens {
namespace {

using platform::GameObject;

constexpr int kRays = 12;
constexpr float kCentreY = 120;
constexpr float kNameHeight = 2 * 1.18f * theme::kTitleSize;  // two lines

// Warm rays from the centre, fading outward: the glow the bird stands in.
std::shared_ptr<platform::Texture> PaintShine(int size) {
  platform::PixelBuffer pixels{size, size,
                               std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
  const float half = size / 2.f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = x + 0.5f - half, dy = y + 0.5f - half;
      const float radius = std::sqrt(dx * dx + dy * dy) / half;
      // A whole number of rays gives the same cosine on both sides of atan2's jump from pi to
      // minus pi, so no seam shows.
      const float ray = 0.5f + 0.5f * std::cos(kRays * std::atan2(dy, dx));
      // Halfway out, the middle of a ray has glow 0.5 and alpha 115, the gap between two rays
      // 0.175 and alpha 40. The corners lie beyond radius 1, where max stops the glow from going
      // negative.
      const float glow = std::max(0.f, 1 - radius) * (0.35f + 0.65f * ray * ray);
      std::uint8_t* p = &pixels.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = 0xFF, p[1] = 0xD8, p[2] = 0x6B;
      p[3] = static_cast<std::uint8_t>(std::lround(std::min(1.f, glow) * 230));
    }
  }
  return std::make_shared<platform::MemoryTexture>(std::move(pixels));
}

}  // namespace

void ObjectFoundScene::Build() {
  // The screen's one text is the bird's name, set as it comes up: no language pair.
  ScreenFrame frame =
      ScreenFrame::Create({.title = Caption{"Radai paukštį!", "You found the bird!"}, .languagePair = false});
  auto& controls = frame.AddControls<ObjectFoundScreenController>();
  frame.OnBack([&controls] { controls.OpenObjectScreen(); });

  GameObject& shine = GameObject::CreateUI("Shine", frame.panel);
  Layout::Place(shine, {0.5f, 0.5f}, {0, kCentreY}, {shineSize, shineSize});
  auto& glow = shine.AddComponent<platform::Image>();
  // Painted 500 pixels wide for an area of 1000 units.
  glow.texture = PaintShine(shineSize / 2);
  glow.SetRaycastTarget(false);
  controls.shine = &glow;

  GameObject& bird = GameObject::CreateUI("Bird", frame.panel);
  Layout::Place(bird, {0.5f, 0.5f}, {0, kCentreY}, {shineSize / 2, shineSize / 2});
  // Start looks for the RawImage on this very object and gives it the picture's native size, so
  // the 500 units are only a starting value.
  bird.AddComponent<platform::RawImage>().SetRaycastTarget(false);
  controls.bird = &bird;

  platform::Text& name = Labels::Create(*frame.panel, "BirdName", "", theme::kTitleSize, theme::kParchment);
  Labels::Centre(name);
  name.fontStyle = platform::FontStyle::Bold;
  // 120 - 500 - 60 puts the name at -440, 60 units below the glow's lower edge at -380.
  Layout::Place(name.gameObject(), {0.5f, 0.5f}, {0, kCentreY - shineSize / 2 - 60},
                {frame.contentWidth(), kNameHeight});
  controls.birdName = &name;

  // No button leads to a screen this build lacks.
  if (scene::Exists(scene::kArMode))
    Buttons::CreateCentred(*frame.panel, "CameraButton", {"Fotografuok", "Take a photo"},
                           [&controls] { controls.OpenCamera(); }, ButtonStyle::Primary,
                           {0, -Layout::CanvasSize().y / 2 + 260});
}

}  // namespace glendrow::screens
