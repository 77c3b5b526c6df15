#include "screens/minigame/MiniGameScene.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/world2d/Camera.h"
#include "platform/engine/world2d/CameraPanController.h"
#include "platform/engine/world2d/Sprite.h"
#include "platform/engine/world2d/SpriteRenderer.h"
#include "platform/services/images/ImageCodec.h"
#include "platform/services/storage/Files.h"
#include "screens/common/Buttons.h"
#include "screens/common/Labels.h"
#include "screens/common/Layout.h"
#include "screens/common/SceneNames.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/ScrollingText.h"
#include "screens/common/Transitions.h"
#include "screens/minigame/BirdSpot.h"
#include "screens/minigame/HabitatArt.h"
#include "screens/minigame/MiniGameController.h"
#include "widgets/Parallax.h"

namespace glendrow::screens {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Sprite;
using platform::SpriteRenderer;
using platform::Vector2;

const Habitat kHabitats[] = {
    {scene::kMiniGameForest,
     "forest",
     {"Rask paukštį miške", "Find the bird in the forest"},
     Color::Rgb(0x9CC3D5),
     -0.1f},
    {scene::kMiniGameDunes,
     "dunes",
     {"Rask paukštį kopose", "Find the bird in the dunes"},
     Color::Rgb(0xBFD9E8),
     0},
    {scene::kMiniGameSwamp,
     "swamp",
     {"Rask paukštį pelkėje", "Find the bird in the swamp"},
     Color::Rgb(0xA9B9A0),
     -0.1f},
    {scene::kMiniGameMeadow,
     "meadow",
     {"Rask paukštį pievoje", "Find the bird in the meadow"},
     Color::Rgb(0xB5D6E6),
     0},
};

constexpr Vector2 kMissingArtSize{2400, 3200};
constexpr int kMaxPictureSide = 8192;
constexpr float kFactCardHeight = 440;
constexpr float kFactHeadingHeight = 72;
constexpr float kFactCardBottom = 330;
constexpr float kContinueBottom = 120;

std::shared_ptr<Sprite> WholeSprite(std::shared_ptr<platform::Texture> texture, Vector2 pivot,
                                    float pixelsPerUnit) {
  const platform::Rect rect{0, 0, static_cast<float>(texture->width()),
                            static_cast<float>(texture->height())};
  return Sprite::Create(std::move(texture), rect, pivot, pixelsPerUnit);
}

// Decoded at its full size: the picture is shown a pixel to a pixel, beyond the display limit
// photos are decoded to. Null, with an error line, when the file cannot be read.
std::shared_ptr<platform::Texture> FullPicture(const std::string& path) {
  const auto bytes = platform::Files::ReadBytes(path);
  auto pixels =
      bytes ? platform::ImageCodec::DecodePixels(*bytes, kMaxPictureSide, kMaxPictureSide) : std::nullopt;
  if (!pixels) {
    platform::Log::Error("Habitat picture missing or unreadable: " + path);
    return nullptr;
  }
  return std::make_shared<platform::MemoryTexture>(std::move(*pixels));
}

// A picture pixel (y down from the top) as a world point (y up, the picture's bottom-left at 0).
Vector2 WorldPoint(Vector2 pixel, Vector2 pictureSize) {
  return Vector2{pixel.x, pictureSize.y - pixel.y} / MiniGameScene::picturePixelsPerUnit;
}

platform::Camera& CreateCamera(const Habitat& habitat, platform::Rect limits) {
  GameObject& object = GameObject::Create("Main Camera");
  auto& camera = object.AddComponent<platform::Camera>();
  // The picture covers the screen: a screen wider than the picture's share sees less of its height
  // (the pan reaches the rest) instead of the sky beside it.
  camera.orthographicSize = std::min(
      {MiniGameScene::viewHalfHeight, limits.width / (2 * platform::Camera::aspect()), limits.height / 2});
  camera.backgroundColor = habitat.sky;
  const Vector2 centre = limits.center();
  object.transform().SetPosition({centre.x, centre.y, -10});
  return camera;
}

// The picture, or a plain fill of the habitat's colour when its art is missing.
GameObject& CreatePicture(const Habitat& habitat, const std::optional<HabitatArt>& art) {
  GameObject& picture = GameObject::Create("Habitat");
  auto texture = art ? FullPicture(art->picture) : nullptr;
  if (!texture) {
    const Color c = habitat.sky;
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::lround(v * 255)); };
    texture = platform::MemoryTexture::Solid(static_cast<int>(kMissingArtSize.x),
                                             static_cast<int>(kMissingArtSize.y),
                                             byte(c.r) << 24 | byte(c.g) << 16 | byte(c.b) << 8 | 0xff);
  }
  picture.AddComponent<SpriteRenderer>().sprite =
      WholeSprite(texture, {0, 0}, MiniGameScene::picturePixelsPerUnit);
  return picture;
}

std::vector<GameObject*> CreateSpots(GameObject& picture, const HabitatArt& art,
                                     MiniGameController& controls) {
  std::vector<GameObject*> spots;
  for (std::size_t i = 0; i < art.spots.size(); ++i) {
    GameObject& spot = GameObject::Create("Spot" + std::to_string(i + 1), &picture);
    const Vector2 at = WorldPoint(art.spots[i], art.size);
    spot.transform().SetPosition({at.x, at.y + MiniGameScene::perchLift, 0});
    spot.AddComponent<SpriteRenderer>().sortingOrder = MiniGameScene::spotSortingOrder;
    spot.AddComponent<BirdSpot>(controls);
    spot.SetActive(false);
    spots.push_back(&spot);
  }
  return spots;
}

// The foreground is drawn at the picture's scale: a scaled layer of several screens costs the
// software renderer a scaled copy every frame. At the pan's far ends its edge shows by the small
// parallax share of the camera's travel, on art that is mostly transparent there.
void CreateForeground(GameObject& picture, const Habitat& habitat, const HabitatArt& art,
                      const platform::Camera& camera, platform::Rect limits) {
  auto texture = art.foreground ? FullPicture(*art.foreground) : nullptr;
  if (!texture || habitat.foregroundParallax == 0) return;
  GameObject& layer = GameObject::Create("Foreground", &picture);
  auto& renderer = layer.AddComponent<SpriteRenderer>();
  renderer.sprite = WholeSprite(texture, {0.5f, 0.5f}, MiniGameScene::picturePixelsPerUnit);
  renderer.sortingOrder = MiniGameScene::foregroundSortingOrder;
  // The layer's first frame takes over the camera's whole x by the parallax share; start it that
  // far off so it lies centred on the picture while the camera is at its start.
  const Vector2 centre = limits.center();
  const float cameraX = camera.transform().position().x;
  layer.transform().SetPosition({centre.x - cameraX * habitat.foregroundParallax, centre.y, 0});
  auto& parallax = layer.AddComponent<widgets::Parallax>();
  parallax.cameraTransform = &camera.transform();
  parallax.parallaxSpeed = habitat.foregroundParallax;
}

// The title on a dimmed band across the screen, so it reads on every picture; the band and title
// hide together.
GameObject& CreateHeading(ScreenFrame& frame) {
  GameObject& heading = GameObject::CreateUI("Heading", frame.panel);
  heading.rectTransform()->Stretch();
  GameObject& title = frame.title->gameObject();
  GameObject& band = Labels::CreateFill(heading, "Band", theme::kBackdrop).gameObject();
  const platform::RectTransform& placed = *title.rectTransform();
  Layout::Place(band, {0.5f, 1}, placed.anchoredPosition(), {Layout::CanvasSize().x, placed.sizeDelta().y});
  band.GetComponent<platform::Image>()->SetRaycastTarget(false);
  title.transform().SetParent(&heading.transform());
  return heading;
}

// The fact card low on the screen, so the bird flying to the centre stays in sight; a long fact
// scrolls inside it.
GameObject& CreateFactCard(GameObject& panel, MiniGameController& controls) {
  GameObject& card = GameObject::CreateUI("InterestingFact", &panel);
  Layout::Place(card, {0.5f, 0}, {0, kFactCardBottom}, {theme::kCardWidth, kFactCardHeight});
  Labels::CreateFill(card, "Card", theme::kParchment);
  const float pad = theme::kCardPadding;
  platform::Text& heading = Labels::CreateLocalised(card, "Heading", {"Ar žinai?", "Did you know?"},
                                                    theme::kSubtitleSize, theme::kInk);
  heading.fontStyle = platform::FontStyle::Bold;
  heading.gameObject().rectTransform()->Stretch(pad, kFactCardHeight - pad - kFactHeadingHeight, pad, pad);
  GameObject& fact = GameObject::CreateUI("Fact", &card);
  Layout::Stretch(fact, {pad, pad, pad, pad + kFactHeadingHeight + theme::kGap / 2});
  controls.factText =
      ScrollingText::Create(fact, theme::kBodySize, theme::kInk, theme::kParchment, "FactText").text;
  Transitions::PopIn(card.AddComponent<platform::Animator>(), card, "InterestingFactPopup");
  return card;
}

}  // namespace

std::span<const Habitat> MiniGameScene::Habitats() {
  return kHabitats;
}

void MiniGameScene::Build(const Habitat& habitat) {
  const std::optional<HabitatArt> art = HabitatArt::Load(habitat.art);
  const Vector2 size = art ? art->size : kMissingArtSize;
  const platform::Rect limits{0, 0, size.x / picturePixelsPerUnit, size.y / picturePixelsPerUnit};
  platform::Camera& camera = CreateCamera(habitat, limits);
  GameObject& picture = CreatePicture(habitat, art);

  // The habitat shows through; the game has no texts to switch (its fact is set in the language it
  // starts in).
  ScreenFrame frame =
      ScreenFrame::Create({.title = habitat.title, .background = std::nullopt, .languagePair = false});
  auto& controls = frame.AddControls<MiniGameController>();
  frame.OnBack([&controls] { controls.OpenObjectScreen(); });

  auto& pan = picture.AddComponent<platform::CameraPanController>();
  pan.camera = &camera;
  pan.limits = limits;
  if (art) {
    controls.randomSpawns = CreateSpots(picture, *art, controls);
    CreateForeground(picture, habitat, *art, camera, limits);
  }
  controls.interestingFact = &CreateFactCard(*frame.panel, controls);
  platform::Button& next = Buttons::Create(*frame.panel, "ContinueButton", {"Toliau", "Continue"},
                                           [&controls] { controls.BirdFound(); });
  Layout::Place(next.gameObject(), {0.5f, 0}, {0, kContinueBottom},
                {theme::kButtonWidth, theme::kButtonHeight});
  next.gameObject().SetActive(false);
  controls.continueButton = &next.gameObject();
  controls.backButton = &frame.backButton->gameObject();
  controls.title = &CreateHeading(frame);
  controls.cam = &camera;
  controls.camHandler = &pan;
  controls.speed = flyInSpeed;
}

}  // namespace glendrow::screens
