/*
 * Checks how pictures and icons are sized inside a fixed slot. Show picks the side to fit by, sets
 * the image's size and returns the choice, which can be handed to a second slot so that both views
 * fit the same way. Icons take another path: the image keeps the texture's size and is scaled
 * instead. Slots are created inside KitScene::Build, and the sizes are read straight after the
 * call, with no frame in between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "KitScene.h"
#include "platform/engine/Texture.h"
#include "platform/engine/ui/RawImage.h"
#include "screens/common/ImageSlot.h"

namespace glendrow::test {
namespace {

using platform::MemoryTexture;
using platform::Vector2;
using screens::FitBy;
using screens::ImageSlot;

// The side chosen is the one that keeps the picture inside the slot. For 400 x 300 in 800 x 300,
// fitting by width would need a height of 600, so the height decides and the size is 400 x 300.
TEST(ImageSlotTest, PicturesAreFittedIntoTheSlotByHeightOrByWidth) {
  struct Case {
    int width, height;
    Vector2 slot;
    FitBy fit;
    Vector2 size;
  };
  const std::vector<Case> cases = {
      {200, 100, {300, 300}, FitBy::Width, {300, 150}},   // landscape
      {100, 200, {300, 300}, FitBy::Height, {150, 300}},  // portrait
      {100, 100, {300, 300}, FitBy::Width, {300, 300}},   // square: not wider, so by width
      {400, 300, {800, 300}, FitBy::Height, {400, 300}},  // a wide slot
      {400, 100, {800, 300}, FitBy::Width, {800, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    KitScene kit;
    ImageSlot slot;
    kit.Build([&] { slot = ImageSlot::Create(platform::GameObject::CreateUI("Canvas"), "Photo", c.slot); });
    EXPECT_EQ(slot.Show(MemoryTexture::Solid(c.width, c.height, 0x336699ff)), c.fit);
    EXPECT_FLOAT_EQ(slot.image->rectTransform()->sizeDelta().x, c.size.x);
    EXPECT_FLOAT_EQ(slot.image->rectTransform()->sizeDelta().y, c.size.y);
  }
}

TEST(ImageSlotTest, ZoomedViewFollowsThePhotosChoiceInItsOwnArea) {
  KitScene kit;
  ImageSlot photo, zoomed;
  kit.Build([&] {
    platform::GameObject& canvas = platform::GameObject::CreateUI("Canvas");
    photo = ImageSlot::Create(canvas, "Photo", {300, 300});
    zoomed = ImageSlot::Create(canvas, "Zoomed", {1000, 400});
  });
  auto picture = MemoryTexture::Solid(200, 100, 0x336699ff);
  const FitBy fit = photo.Show(picture);
  // The passed choice overrides the slot's own, which would have given 800 x 400.
  zoomed.Show(picture, fit);
  EXPECT_EQ(fit, FitBy::Width);
  // By width in 1000 x 400, though that area alone would fit the picture by height.
  EXPECT_FLOAT_EQ(zoomed.image->rectTransform()->sizeDelta().x, 1000);
  // 100 more than the area's height: a choice taken from another slot may overflow this one.
  EXPECT_FLOAT_EQ(zoomed.image->rectTransform()->sizeDelta().y, 500);
}

TEST(ImageSlotTest, IconsKeepTheirNativeSizeAndAreScaledIntoTheSlot) {
  KitScene kit;
  ImageSlot icon;
  kit.Build([&] { icon = ImageSlot::Create(platform::GameObject::CreateUI("Canvas"), "Icon", {160, 160}); });
  icon.ShowAtNativeSize(MemoryTexture::Solid(100, 50, 0x336699ff));
  EXPECT_FLOAT_EQ(icon.image->rectTransform()->sizeDelta().x, 100);
  EXPECT_FLOAT_EQ(icon.image->rectTransform()->sizeDelta().y, 50);
  // The smaller ratio wins: 160 / 100 = 1.6 against 160 / 50 = 3.2, so the icon appears as 160 x
  // 80.
  EXPECT_FLOAT_EQ(icon.image->rectTransform()->localScale().x, 1.6f);
  EXPECT_EQ(icon.image->color().a, 1);

  // Called on a slot that already shows an icon, so both the old texture and its full alpha have
  // to be undone.
  icon.ShowAtNativeSize(nullptr);  // an icon still downloading
  EXPECT_EQ(icon.image->texture, nullptr);
  EXPECT_EQ(icon.image->color().a, 0) << "an empty slot stays clear, not a white square";
}

}  // namespace
}  // namespace glendrow::test
