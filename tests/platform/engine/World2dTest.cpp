/*
 * Checks the 2D world: conversion between screen and world points, the choice of the main camera,
 * and how sprites end up in the same draw list as the UI. Cameras and sprites are made through
 * WorldFixture, and the list builder picks them up from the scene without being handed them. The
 * orthographic size is half the visible height, so at the default 5 a 1920 pixel screen shows 10
 * units, or 192 pixels a unit, the figure behind much of the arithmetic here.
 */
#include <gtest/gtest.h>

#include "platform/engine/DrawList.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/engine/world2d/Camera.h"
#include "platform/engine/world2d/SpriteRenderer.h"

namespace glendrow::test {
namespace {

using namespace platform;

// Resets the static screen size on both ends, as the camera tests change it.
struct WorldFixture : EngineFixture {
  WorldFixture() { Canvas::SetScreenSize(1080, 1920); }
  ~WorldFixture() { Canvas::SetScreenSize(1080, 1920); }
  static Camera& MakeCamera(Vector3 position, float size = 5) {
    auto& object = GameObject::Create("Main Camera");
    object.transform().SetLocalPosition(position);
    auto& camera = object.AddComponent<Camera>();
    camera.orthographicSize = size;
    return camera;
  }
  static SpriteRenderer& MakeSprite(std::shared_ptr<Sprite> sprite, Vector3 position, int order,
                                    float tag = 0) {
    auto& object = GameObject::Create("spot");
    object.transform().SetLocalPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    renderer.sprite = std::move(sprite);
    renderer.sortingOrder = order;
    // The red channel serves as a tag for recognising the sprite in the draw list.
    renderer.color = {tag, 1, 1, 1};
    return renderer;
  }
  std::shared_ptr<MemoryTexture> texture = MemoryTexture::Solid(200, 100, 0x336699ff);
  // Must stay below the texture member, since members are initialised in declaration order and
  // this one uses it. At 100 pixels a unit the sprite measures 2 x 1 units about its centre.
  std::shared_ptr<Sprite> whole = Sprite::Create(texture, {0, 0, 200, 100}, {0.5f, 0.5f}, 100);
};

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3) << what;
}

// Screen points have their origin at the bottom-left with y up, and their z is the distance in
// front of the camera: 0.3 from a camera at -10 gives world z -9.7. Screen (0, 0) lies 540 / 192 =
// 2.8125 units left of the camera and 5 below it, so y is -2 - 5 = -7.
TEST(Camera2d, ScreenAndWorldPointsConvertBothWays) {
  struct Case {
    int width, height;
    Vector3 screen, world;
  } cases[] = {
      // 1920 pixels show 10 units: 192 pixels a unit.
      {1080, 1920, {540, 960, 0.3f}, {3, -2, -9.7f}},
      {1080, 1920, {0, 0, 10}, {3 - 540 / 192.f, -7, 0}},
      {1080, 1920, {1080, 1920, 1}, {3 + 540 / 192.f, 3, -9}},
      {1080, 2160, {1080, 0, 0}, {3 + 2.5f, -7, -10}},  // 216 pixels a unit
  };
  for (const Case& c : cases) {
    WorldFixture f;
    // Set after the fixture, which resets the size. Width has no part in the scale: 2160 pixels of
    // height over 10 units make 216 a unit, and half the width is 540 / 216 = 2.5 units.
    Canvas::SetScreenSize(c.width, c.height);
    Camera& camera = WorldFixture::MakeCamera({3, -2, -10});
    const std::string what = std::to_string(c.screen.x) + "," + std::to_string(c.screen.y);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, what);
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, what + " back");
  }
  WorldFixture f;
  EXPECT_FLOAT_EQ(WorldFixture::MakeCamera({}).nearClipPlane, 0.3f);
}

// With no camera the result is null, so callers have to allow for that. Otherwise the earliest
// created camera that is active and enabled wins.
TEST(Camera2d, MainIsTheFirstActiveEnabledCamera) {
  WorldFixture f;
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& off = WorldFixture::MakeCamera({1, 0, -10});
  Camera& disabled = WorldFixture::MakeCamera({2, 0, -10});
  Camera& third = WorldFixture::MakeCamera({3, 0, -10});
  off.gameObject().SetActive(false);
  disabled.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &third);
  // Reactivating the first camera makes it main again: creation order decides, not the order of
  // activation.
  off.gameObject().SetActive(true);
  EXPECT_EQ(Camera::main(), &off);
}

// The two sprites of order 80 keep their creation order, 0.8 before 0.9, and the inactive 0.2 and
// disabled 0.3 are missing. The canvas image comes last, even after sprites of order 80, so sprite
// orders do not compete with canvases.
TEST(World2d, SpritesDrawBySortingOrderThenCreationBelowTheCanvases) {
  WorldFixture f;
  Camera& camera = WorldFixture::MakeCamera({0, 0, -10});
  camera.backgroundColor = Color::Rgb(0x102030);
  WorldFixture::MakeSprite(f.whole, {0, 0, 0}, 80, 0.8f);
  WorldFixture::MakeSprite(f.whole, {0, 0, 0}, 0, 0.1f);
  WorldFixture::MakeSprite(f.whole, {0, 0, 0}, 80, 0.9f);
  WorldFixture::MakeSprite(f.whole, {0, 0, 0}, 0, 0.2f).gameObject().SetActive(false);
  WorldFixture::MakeSprite(f.whole, {0, 0, 0}, 0, 0.3f).SetEnabled(false);
  WorldFixture::MakeSprite(f.whole, {0, 0, 0}, -5, 0.05f);
  auto& canvas = GameObject::CreateUI("Canvas");
  canvas.AddComponent<Canvas>();
  GameObject::CreateUI("label", &canvas).AddComponent<Image>().SetColor({0.99f, 1, 1, 1});

  DrawList list;
  // Layout is not run, because only the order, the colours and the background are compared, not
  // rects.
  UiDrawListBuilder::Build(list);
  std::vector<float> tags;
  for (const DrawCommand& c : list.commands) tags.push_back(c.color.r);
  EXPECT_EQ(tags, (std::vector<float>{0.05f, 0.1f, 0.8f, 0.9f, 0.99f}));
  EXPECT_EQ(list.background, Color::Rgb(0x102030));
}

TEST(World2d, SpriteLandsOnScreenThroughTheCamera) {
  WorldFixture f;
  WorldFixture::MakeCamera({1, 1, -10});
  // Bottom-left pivot, a 100 x 50 pixel cut at 50 pixels a unit: 2 x 1 units.
  auto cut = Sprite::Create(f.texture, {100, 50, 100, 50}, {0, 0}, 50);
  SpriteRenderer& renderer = WorldFixture::MakeSprite(cut, {1, 1, 0}, 0);
  // Flipping mirrors the picture inside its area, so the bounds below stay at (1, 1, 2, 1) even
  // though the pivot is at a corner.
  renderer.flipX = true;
  EXPECT_EQ(renderer.bounds(), (Rect{1, 1, 2, 1}));
  // A negative scale, by contrast, mirrors about the pivot: the sprite now runs from x = 1 back to
  // -1.
  renderer.transform().SetLocalScale({-1, 1, 1});
  EXPECT_EQ(renderer.bounds(), (Rect{-1, 1, 2, 1})) << "a mirrored object extends the other way";
  // Undone so that the command checked below shows flipX from the renderer alone.
  renderer.transform().SetLocalScale({1, 1, 1});

  DrawList list;
  UiDrawListBuilder::Build(list);
  ASSERT_EQ(list.commands.size(), 1u);
  const DrawCommand& c = list.commands[0];
  // The sprite's corner is at the camera's centre; 192 pixels a unit.
  EXPECT_EQ(c.rect, (Rect{540, 960 - 192, 384, 192}));
  // The cut starts 50 pixels from the bottom and is 50 tall, so it reaches the top of the 100
  // pixel texture: 100 - (50 + 50) = 0.
  EXPECT_EQ(c.source, (Rect{100, 0, 100, 50}));
  EXPECT_TRUE(c.flipX);
  EXPECT_EQ(c.texture, f.texture);
}

}  // namespace
}  // namespace glendrow::test
