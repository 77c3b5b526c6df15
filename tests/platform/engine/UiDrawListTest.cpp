/*
 * Builds small UI hierarchies in code, turns them into a draw list and compares the resulting
 * commands with figures worked out by hand. A test sets up a DrawFixture, adds canvases, images
 * and labels to it, then calls Build, which runs layout and after it the list builder. Layout
 * works in world units with y up, while commands are in screen pixels with y down, so many
 * expected rects are written as 1920 minus a top edge. Screen size and text scale are static state
 * shared between tests, so whoever changes them has to put them back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/DrawList.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Outline.h"
#include "platform/engine/ui/RectMask2D.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDrawListBuilder.h"
#include "platform/engine/ui/UiLayout.h"

namespace glendrow::test {
namespace {

using namespace platform;

// The screen size outlives a test because it is static on Canvas. It is set on entry so that a
// test starts from 1080 x 1920 whatever ran before, and again on exit because some tests change it
// in between.
struct DrawFixture : EngineFixture {
  DrawFixture() { Canvas::SetScreenSize(1080, 1920); }
  ~DrawFixture() { Canvas::SetScreenSize(1080, 1920); }

  static GameObject& MakeCanvas(int sortingOrder) {
    auto& canvas = GameObject::CreateUI("Canvas");
    canvas.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return canvas;
  }
  // An image with its bottom-left corner at world (x, y); its red channel tags it in the list.
  static Image& Quad(GameObject& parent, Rect world, float tag = 0) {
    auto& object = GameObject::CreateUI("quad", &parent);
    RectTransform& rt = *object.rectTransform();
    // Anchors and pivot both sit at the bottom-left, so the position is an offset from the
    // parent's bottom-left corner. Under a canvas that equals the world position; under another
    // quad it is relative, so (200, -50) in a parent at (100, 100) ends up at world (300, 50).
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetAnchoredPosition({world.x, world.y});
    rt.SetSizeDelta(world.size());
    auto& image = object.AddComponent<Image>();
    image.SetColor({tag, 1, 1, 1});
    return image;
  }
  // Layout has to come first: the builder should see rects resolved from the anchors, sizes and
  // screen size the test has just set. Calling Build again after a change gives a fresh list.
  DrawList Build() {
    UiLayout::Run();
    DrawList list;
    UiDrawListBuilder::Build(list);
    return list;
  }
};

// Returns the red channels in draw order, so one comparison checks which graphics were drawn,
// which were dropped and how they are ordered. Exact float comparison works because a tag comes
// back as the same literal that went in.
std::vector<float> Tags(const DrawList& list) {
  std::vector<float> tags;
  for (const DrawCommand& c : list.commands) tags.push_back(c.color.r);
  return tags;
}

// The expected list reads back canvas first (0.1, 0.25), then front canvas (0.5, its child 0.6,
// its sibling 0.7). A parent comes before its children, and a whole subtree before the next
// sibling.
TEST(UiDrawList, CanvasesBySortingOrderGraphicsInHierarchyOrderInactiveSkipped) {
  DrawFixture f;
  // The front canvas is created before the back one, so a list in creation order would fail.
  auto& front = DrawFixture::MakeCanvas(1);
  auto& back = DrawFixture::MakeCanvas(0);
  Image& parent = DrawFixture::Quad(front, {0, 0, 500, 500}, 0.5f);
  DrawFixture::Quad(parent.gameObject(), {0, 0, 10, 10}, 0.6f);
  DrawFixture::Quad(front, {0, 0, 10, 10}, 0.7f);
  DrawFixture::Quad(back, {0, 0, 10, 10}, 0.1f);
  // Two ways to hide a graphic are covered here: deactivating its object and disabling just the
  // component. Both must leave it out.
  DrawFixture::Quad(back, {0, 0, 10, 10}, 0.2f).gameObject().SetActive(false);
  DrawFixture::Quad(back, {0, 0, 10, 10}, 0.3f).SetEnabled(false);
  Image& hiddenParent = DrawFixture::Quad(back, {0, 0, 10, 10}, 0.4f);
  DrawFixture::Quad(hiddenParent.gameObject(), {0, 0, 10, 10}, 0.45f);
  // The 0.45 child stays active itself; it has to disappear because its parent is inactive.
  hiddenParent.gameObject().SetActive(false);
  DrawFixture::Quad(back, {0, 0, 10, 10}, 0.25f);
  // With order -1 this canvas would come first of the three, so a 0.9 at the head of the list
  // would show that inactive canvases are not skipped.
  auto& disabledCanvas = DrawFixture::MakeCanvas(-1);
  DrawFixture::Quad(disabledCanvas, {0, 0, 10, 10}, 0.9f);
  disabledCanvas.SetActive(false);

  EXPECT_EQ(Tags(f.Build()), (std::vector<float>{0.1f, 0.25f, 0.5f, 0.6f, 0.7f}));
}

// Follows the clip through a tree: outer mask, a mask inside it, a sibling after the inner one, a
// mask with no overlap, and a graphic outside them all. The clip must narrow on entering a mask
// and return to its former value on leaving it.
TEST(UiDrawList, RectMasksClipTheirSubtreesAndNestedMasksIntersect) {
  DrawFixture f;
  auto& canvas = DrawFixture::MakeCanvas(0);
  Image& outer = DrawFixture::Quad(canvas, {100, 100, 400, 400}, 0.1f);
  outer.gameObject().AddComponent<RectMask2D>();
  Image& inner = DrawFixture::Quad(outer.gameObject(), {200, -50, 400, 200}, 0.2f);  // world (300, 50)
  inner.gameObject().AddComponent<RectMask2D>();
  DrawFixture::Quad(inner.gameObject(), {0, 0, 1000, 1000}, 0.3f);
  DrawFixture::Quad(outer.gameObject(), {0, 0, 10, 10}, 0.4f);  // after the inner mask ended
  Image& away = DrawFixture::Quad(outer.gameObject(), {1000, 1000, 50, 50}, 0.5f);
  // This mask covers world 1100 to 1150 on both axes and the outer one 100 to 500, so the
  // intersection is empty. Neither the 0.5 image nor its child may yield a command.
  away.gameObject().AddComponent<RectMask2D>();
  DrawFixture::Quad(away.gameObject(), {0, 0, 10, 10}, 0.6f);  // its mask misses the outer one
  DrawFixture::Quad(canvas, {0, 0, 10, 10}, 0.7f);

  const DrawList list = f.Build();
  ASSERT_EQ(Tags(list), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f, 0.7f}));
  // The outer mask spans world y 100 to 500. Its top edge, 500, becomes the screen y: 1920 - 500 =
  // 1420, and the size stays 400 x 400.
  const Rect outerClip{100, 1920 - 500, 400, 400};  // screen pixels, y down
  // The inner mask spans world x 300 to 700 and y 50 to 250. Cut by the outer one, x 300 to 500
  // and y 100 to 250 remain, hence 200 x 150 with the top at 1920 - 250 = 1670.
  const Rect innerClip{300, 1920 - 250, 200, 150};
  EXPECT_EQ(list.commands[0].clip, outerClip) << "a mask clips its own graphic too";
  EXPECT_EQ(list.commands[1].clip, innerClip);
  EXPECT_EQ(list.commands[2].clip, innerClip);
  EXPECT_EQ(list.commands[3].clip, outerClip);
  // No clip at all is expected here, rather than one as large as the screen.
  EXPECT_EQ(list.commands[4].clip, std::nullopt);
}

// Children are placed relative to the mask's corner, so the visible range is 0 to 400 on both
// axes. Partial overlap keeps a graphic, and the test must use the rotated shape, not the rect as
// laid out.
TEST(UiDrawList, GraphicsWhollyOutsideTheirMaskAreLeftOut) {
  DrawFixture f;
  auto& canvas = DrawFixture::MakeCanvas(0);
  Image& mask = DrawFixture::Quad(canvas, {100, 100, 400, 400}, 0.1f);
  mask.gameObject().AddComponent<RectMask2D>();
  DrawFixture::Quad(mask.gameObject(), {390, 390, 100, 100}, 0.2f);  // overlaps the top-right corner
  // Its bottom edge lies exactly on the mask's top edge at 400. Touching without shared area
  // counts as outside.
  DrawFixture::Quad(mask.gameObject(), {0, 400, 400, 100}, 0.3f);    // just above: scrolled away
  DrawFixture::Quad(mask.gameObject(), {0, -150, 400, 100}, 0.4f);   // below
  DrawFixture::Quad(mask.gameObject(), {410, 0, 100, 100}, 0.5f);    // to the right
  // 10 units left of the mask as laid out; turned by 45 degrees about its centre, its corner
  // reaches 8 units into it.
  RectTransform& turned = *DrawFixture::Quad(mask.gameObject(), {-100, 180, 90, 90}, 0.6f).rectTransform();
  // Moving the pivot to the centre also needs a new position to keep the quad where it was: -100 +
  // 45 = -55 and 180 + 45 = 225. Half the diagonal of a 90 unit square is about 63.6, so after the
  // turn the right corner reaches -55 + 63.6 = 8.6.
  turned.SetPivot({0.5f, 0.5f});
  turned.SetAnchoredPosition({-55, 225});
  turned.SetLocalRotation(45);
  DrawFixture::Quad(canvas, {1000, 1800, 50, 50}, 0.7f);  // not masked at all

  EXPECT_EQ(Tags(f.Build()), (std::vector<float>{0.1f, 0.2f, 0.6f, 0.7f}));
}

// A graphic's final alpha is its own colour's alpha times the alpha of the groups on its object
// and above it. A product of zero removes the command altogether.
TEST(UiDrawList, NestedCanvasGroupsMultiplyAlpha) {
  DrawFixture f;
  auto& canvas = DrawFixture::MakeCanvas(0);
  Image& panel = DrawFixture::Quad(canvas, {0, 0, 100, 100}, 0.1f);
  panel.gameObject().AddComponent<CanvasGroup>().alpha = 0.5f;
  Image& row = DrawFixture::Quad(panel.gameObject(), {0, 0, 10, 10}, 0.2f);
  row.gameObject().AddComponent<CanvasGroup>().alpha = 0.4f;
  Image& icon = DrawFixture::Quad(row.gameObject(), {0, 0, 10, 10}, 0.3f);
  // Repeats the 0.3 tag, since SetColor replaces the red channel as well, and adds an alpha of the
  // graphic's own to the product.
  icon.SetColor({0.3f, 1, 1, 0.5f});
  DrawFixture::Quad(canvas, {0, 0, 10, 10}, 0.4f);
  Image& gone = DrawFixture::Quad(panel.gameObject(), {0, 0, 10, 10}, 0.5f);
  gone.gameObject().AddComponent<CanvasGroup>().alpha = 0;

  const DrawList list = f.Build();
  ASSERT_EQ(Tags(list), (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f})) << "fully transparent is not drawn";
  // In draw order: panel 0.5; row 0.5 * 0.4 = 0.2; icon 0.5 * 0.4 * 0.5 = 0.1; and the last image,
  // outside the groups, keeps 1.
  const float alphas[] = {0.5f, 0.2f, 0.1f, 1};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(list.commands[i].color.a, alphas[i]) << i;
}

// The expected scale is the smaller of width / 1080 and height / 1920. At 540 x 960 both are 0.5;
// at 2160 x 1920 they are 2 and 1, so the scale stays 1 and the canvas gets wider: the badge
// starts at 2160 - 20 - 200 = 1940.
TEST(UiDrawList, CanvasScalesTheReferenceLayoutToTheScreen) {
  struct Case {
    int width, height;
    Rect badge;      // screen rect of a 200 x 100 badge 20 from the right, 40 from the top
    float fontSize;  // of a 40-unit label
  } cases[] = {
      {1080, 1920, {860, 40, 200, 100}, 40},
      {540, 960, {430, 20, 100, 50}, 20},
      {1080, 2400, {860, 40, 200, 100}, 40},  // taller: same scale, more room
      {2160, 1920, {1940, 40, 200, 100}, 40},
  };
  for (const Case& c : cases) {
    DrawFixture f;
    // Comes after the fixture, whose constructor sets 1080 x 1920, and before the list is built.
    Canvas::SetScreenSize(c.width, c.height);
    auto& canvas = DrawFixture::MakeCanvas(0);
    auto& badge = GameObject::CreateUI("badge", &canvas);
    RectTransform& rt = *badge.rectTransform();
    // Anchors and pivot at the top-right tie the badge to that corner. World y points up, so the
    // negative offsets move it left and down.
    rt.SetAnchors({1, 1}, {1, 1});
    rt.SetPivot({1, 1});
    rt.SetAnchoredPosition({-20, -40});
    rt.SetSizeDelta({200, 100});
    badge.AddComponent<Image>();
    auto& label = GameObject::CreateUI("label", &badge).AddComponent<Text>();
    label.text = "Paukščiai";
    // Makes the label fill the badge, which is why both commands are expected to have the same
    // rect. The text is 9 code points, 180 x 48 at size 40, so it fits 200 x 100 without shrinking
    // and the font size shows the canvas scale alone.
    label.rectTransform()->Stretch();

    const DrawList list = f.Build();
    const std::string what = std::to_string(c.width) + "x" + std::to_string(c.height);
    EXPECT_EQ(list.screenWidth, c.width) << what;
    ASSERT_EQ(list.commands.size(), 2u) << what;
    EXPECT_EQ(list.commands[0].rect, c.badge) << what;
    EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::Text) << what;
    EXPECT_EQ(list.commands[1].text, "Paukščiai") << what;
    EXPECT_EQ(list.commands[1].rect, c.badge) << what;
    EXPECT_FLOAT_EQ(list.commands[1].style.fontSize, c.fontSize) << what;
  }
}

// One image carries rotation, negative scale and a sprite cut at once, so that their effects are
// checked in combination; the outline checks a graphic that yields several commands.
TEST(UiDrawList, RotationMirroringSpritesAndOutlinesReachTheCommands) {
  DrawFixture f;
  auto& canvas = DrawFixture::MakeCanvas(0);
  Image& turned = DrawFixture::Quad(canvas, {0, 0, 200, 100});
  RectTransform& rt = *turned.rectTransform();
  rt.SetPivot({0.5f, 0.5f});
  rt.SetAnchoredPosition({540, 960});
  rt.SetLocalRotation(90);
  // The command's size takes the absolute scale, 200 x 100 becoming 400 x 200, and the minus sign
  // turns into flipY. About the centre (540, 960) that puts the corner at (540 - 200, 960 - 100) =
  // (340, 860).
  rt.SetLocalScale({2, -2, 1});
  auto texture = MemoryTexture::Solid(256, 128, 0xffffffff);
  turned.sprite = Sprite::Create(texture, {16, 8, 64, 32}, {0.5f, 0.5f});
  auto& frame = GameObject::CreateUI("frame", &canvas).AddComponent<Outline>();
  frame.thickness = 5;
  frame.rectTransform()->SetSizeDelta({100, 50});

  const DrawList list = f.Build();
  // One command for the image and four for the outline's edges.
  ASSERT_EQ(list.commands.size(), 5u);
  const DrawCommand& c = list.commands[0];
  EXPECT_EQ(c.rect, (Rect{340, 860, 400, 200})) << "unrotated rect about the same centre";
  EXPECT_FLOAT_EQ(c.rotation, 270) << "a y-up quarter turn left is three quarters clockwise on screen";
  EXPECT_FALSE(c.flipX);
  EXPECT_TRUE(c.flipY);
  EXPECT_EQ(c.texture, texture);
  // The cut spans y 8 to 40 from the texture's bottom. Measured from the top of a 128 pixel
  // texture it begins at 128 - 40 = 88.
  EXPECT_EQ(c.source, (Rect{16, 128 - 40, 64, 32})) << "sprite rect measured from the bottom";

  // The frame is 100 x 50 about (540, 960), so it covers x 490 to 590 and y 935 to 985. The top
  // and bottom edges take the full width; the sides are 50 - 2 * 5 = 40 tall, so the corners are
  // not painted twice.
  const Rect edges[] = {{490, 935, 100, 5}, {490, 980, 100, 5}, {490, 940, 5, 40}, {585, 940, 5, 40}};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(list.commands[1 + i].rect, edges[i]) << "edge " << i;
}

// A label draws what fits its rect (headless estimate: half an em a code point, 1.2 em a line),
// and says where: the block lies in the rect, placed by the alignment.
TEST(UiDrawList, ALabelDrawsWhatFitsItsRectWhereItSaysItDoes) {
  struct Case {
    TextAlignH h;
    TextAlignV v;
    Rect drawn;  // in the rect's own coordinates: the rect is 300 x 100 about its centre
  };
  // "Gandrai ir gervės" is 17 code points: 340 wide at 40, so it shrinks to 35 (297.5 wide).
  const std::vector<Case> cases = {
      {TextAlignH::Left, TextAlignV::Top, {-150, 50 - 42, 297.5f, 42}},
      {TextAlignH::Center, TextAlignV::Middle, {-148.75f, -21, 297.5f, 42}},
      {TextAlignH::Right, TextAlignV::Bottom, {-147.5f, -50, 297.5f, 42}},
  };
  // At size 35 the block is 17 * 17.5 = 297.5 wide and 1.2 * 35 = 42 tall. The exact fit would be
  // 300 / 8.5 = 35.29, and the expected size is the whole number below it. Right alignment then
  // gives x = 150 - 297.5 = -147.5, and top alignment y = 50 - 42 = 8.
  for (const Case& c : cases) {
    DrawFixture f;
    auto& canvas = DrawFixture::MakeCanvas(0);
    Text& label = GameObject::CreateUI("label", &canvas).AddComponent<Text>();
    label.rectTransform()->SetSizeDelta({300, 100});
    label.text = "Gandrai ir gervės";
    // Without wrapping the text has to stay on one line, so a smaller size is the way to fit the
    // width.
    label.wrap = false;
    label.alignH = c.h, label.alignV = c.v;
    const DrawList list = f.Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].text, label.text);
    EXPECT_FLOAT_EQ(list.commands[0].style.fontSize, 35);
    // Read after Build, once layout has placed the label. This rect is relative to the label's
    // centre; the world rect below is the same block moved by (540, 960), for instance x = 540 -
    // 150 = 390 for left alignment.
    const Rect drawn = label.drawnRect();
    EXPECT_NEAR(drawn.x, c.drawn.x, 1e-3);
    EXPECT_NEAR(drawn.y, c.drawn.y, 1e-3);
    EXPECT_NEAR(drawn.width, c.drawn.width, 1e-3);
    EXPECT_NEAR(drawn.height, c.drawn.height, 1e-3);
    // The rect is 300 x 100 about the canvas's centre (540, 960).
    const Rect world = label.drawnWorldRect();
    EXPECT_NEAR(world.x, 540 + c.drawn.x, 1e-3);
    EXPECT_NEAR(world.y, 960 + c.drawn.y, 1e-3);
    EXPECT_NEAR(world.width, c.drawn.width, 1e-3);
  }
}

// The same label goes through the three steps, so a fit remembered from the step before would
// show. The second step changes only the text and must grow back to 40; the third changes only the
// width and must shrink to 34, as 7 * 17 = 119 fits 120 and 7 * 17.5 = 122.5 does not.
TEST(UiDrawList, ALabelFitsAgainWhenItsTextOrRectChanges) {
  DrawFixture f;
  auto& canvas = DrawFixture::MakeCanvas(0);
  Text& label = GameObject::CreateUI("label", &canvas).AddComponent<Text>();
  label.rectTransform()->SetSizeDelta({300, 100});
  label.wrap = false;
  struct Step {
    const char* text;
    float width;
    float size;
  };
  // At 40 a code point is 20 wide: 17 of them shrink to 35, 7 fit, and 7 in 120 shrink to 34.
  const Step steps[] = {{"Gandrai ir gervės", 300, 35}, {"Gandrai", 300, 40}, {"Gandrai", 120, 34}};
  for (const Step& step : steps) {
    label.text = step.text;
    label.rectTransform()->SetSizeDelta({step.width, 100});
    const DrawList list = f.Build();
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_FLOAT_EQ(list.commands[0].style.fontSize, step.size) << step.text << " in " << step.width;
  }
}

// The plate follows the text block, not the much larger rect of the label. It comes as a separate
// quad before the text, and that order puts it behind.
TEST(UiDrawList, ALabelsPlateLiesBehindItsBlock) {
  DrawFixture f;
  auto& canvas = DrawFixture::MakeCanvas(0);
  Text& label = GameObject::CreateUI("label", &canvas).AddComponent<Text>();
  RectTransform& rt = *label.rectTransform();
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0, 0});
  rt.SetAnchoredPosition({100, 1000});
  rt.SetSizeDelta({600, 200});
  label.text = "Išsaugota";  // 9 code points: 180 x 48 at 40
  label.alignH = TextAlignH::Center, label.alignV = TextAlignV::Middle;
  label.plate = Color::Rgb(0, 0.6f);
  // Added on all four sides: the 180 x 48 block becomes 200 x 68, and its corner moves from (310,
  // 796) to (300, 786).
  label.plateMargin = 10;
  const DrawList list = f.Build();
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_EQ(list.commands[0].kind, DrawCommand::Kind::Quad);
  EXPECT_EQ(list.commands[0].color, label.plate);
  // Centred in the rect at screen (100, 720)-(700, 920): the block spans x 310-490, y 796-844.
  EXPECT_EQ(list.commands[0].rect, (Rect{300, 786, 200, 68}));
  EXPECT_EQ(list.commands[1].kind, DrawCommand::Kind::Text);
}

// The scale multiplies the wanted size, 40 * 1.5 = 60, and fitting comes after it. The roomy label
// needs 9 * 30 = 270 of its 1000 and keeps 60; the tight one comes down to 44, as 9 * 22 = 198
// fits 200 and 9 * 22.5 = 202.5 does not.
TEST(UiDrawList, TheTextScaleEnlargesLabelsAsFarAsTheirRectsAllow) {
  DrawFixture f;
  auto& canvas = DrawFixture::MakeCanvas(0);
  Text& roomy = GameObject::CreateUI("roomy", &canvas).AddComponent<Text>();
  roomy.rectTransform()->SetSizeDelta({1000, 200});
  roomy.text = "Maršrutai";
  Text& tight = GameObject::CreateUI("tight", &canvas).AddComponent<Text>();
  tight.rectTransform()->SetSizeDelta({200, 60});
  tight.text = "Maršrutai";  // 9 code points: 180 wide at 40

  Text::SetTextScale(1.5f);
  const DrawList list = f.Build();
  // Taken while the larger scale is still set, because the preferred width follows the current
  // scale.
  const float preferred = roomy.preferredWidth();
  // Put back before the first ASSERT: a failing ASSERT leaves the test at once, and the static
  // scale would then carry over to later tests.
  Text::SetTextScale(1);
  ASSERT_EQ(list.commands.size(), 2u);
  EXPECT_FLOAT_EQ(list.commands[0].style.fontSize, 60);
  EXPECT_FLOAT_EQ(list.commands[1].style.fontSize, 44) << "back down to what fits 200 wide";
  EXPECT_FLOAT_EQ(preferred, 9 * 30);
  // No new Build is needed for this: the width is back to 180 as soon as the scale is.
  EXPECT_FLOAT_EQ(roomy.preferredWidth(), 9 * 20);

  // Values beyond either end are clamped to the limits instead of being refused or kept as given.
  Text::SetTextScale(5);
  EXPECT_FLOAT_EQ(Text::textScale(), Text::kMaxTextScale);
  Text::SetTextScale(0.2f);
  EXPECT_FLOAT_EQ(Text::textScale(), Text::kMinTextScale);
  Text::SetTextScale(1);
}

}  // namespace
}  // namespace glendrow::test
