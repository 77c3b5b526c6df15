/*
 * Builds small UI trees, runs a layout pass by hand and compares the resulting rects with numbers
 * worked out from anchors, padding, spacing and text size. Rects are y up with x and y at the
 * lower-left corner, while the helpers place boxes by their top-left corner, so many expected
 * values subtract a height. The screen size and the font metrics are static state that outlives a
 * test, so the fixture sets the size and restores both. The text estimate and native size tests
 * read their results without a layout pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/ui/AspectRatioFitter.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/ContentSizeFitter.h"
#include "platform/engine/ui/GridLayoutGroup.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/LayoutElement.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/engine/ui/VerticalLayoutGroup.h"

namespace glendrow::test {
namespace {

using namespace platform;

// Every character half an em wide; wrapped lines break anywhere; a line is one em high.
class FakeFontMetrics : public FontMetrics {
 public:
  // The text "b" repeated 100 times at size 20 is 1000 wide; wrapped at 400 that is 2.5 lines,
  // rounded up to 3, so 60 high. A wrap width of zero or less means one line. The returned width
  // is the unwrapped one, and length is counted in bytes, so tests using this class keep to ASCII.
  Vector2 Measure(const std::string& text, const TextStyle& style, float wrapWidth) override {
    const float width = text.size() * style.fontSize / 2;
    const float lines = wrapWidth > 0 ? std::ceil(width / wrapWidth) : 1;
    return {width, lines * style.fontSize};
  }
};

struct LayoutFixture : EngineFixture {
  LayoutFixture() { Canvas::SetScreenSize(1080, 1920); }
  // Clears the font metrics because a test may have installed an object of its own, which does not
  // live past that test.
  ~LayoutFixture() {
    Canvas::SetScreenSize(1080, 1920);
    FontMetrics::SetCurrent(nullptr);
  }
  static GameObject& MakeCanvas() {
    auto& canvas = GameObject::CreateUI("Canvas");
    canvas.AddComponent<Canvas>();
    return canvas;
  }
  // A fixed-size object whose top-left corner sits at (left, top) of the canvas (y up).
  static GameObject& Box(GameObject& parent, Vector2 topLeft, Vector2 size, std::string name = "box") {
    auto& box = GameObject::CreateUI(std::move(name), &parent);
    RectTransform& rt = *box.rectTransform();
    // With both anchors on the parent's lower-left corner, the size delta is the full size and the
    // position is measured from that corner. The pivot then makes the position the top-left
    // corner: {0, 1900} with size {800, 600} spans y 1300..1900.
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 1});
    rt.SetAnchoredPosition(topLeft);
    rt.SetSizeDelta(size);
    return box;
  }
  // A list content: spans its parent's width, grows down from its top edge.
  static GameObject& Content(GameObject& parent) {
    auto& content = GameObject::CreateUI("Content", &parent);
    RectTransform& rt = *content.rectTransform();
    // The anchors span the parent's width, so a zero size delta means exactly that width. The
    // pivot at the top keeps the upper edge in place when the fitter changes the height.
    rt.SetAnchors({0, 1}, {1, 1});
    rt.SetPivot({0.5f, 1});
    rt.SetSizeDelta({0, 0});
    auto& group = content.AddComponent<VerticalLayoutGroup>();
    // Rows must keep their preferred heights for the sums in the tests to hold.
    group.childForceExpandHeight = false;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    return content;
  }
  static Text& TextRow(GameObject& parent, std::string text) {
    auto& label = GameObject::CreateUI("Text", &parent).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = 20;
    return label;
  }
  // Initialised after the engine in the base class exists and before the constructor body runs,
  // which is why MakeCanvas is static.
  GameObject& canvas = MakeCanvas();
};

void ExpectRect(Rect actual, Rect expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01) << what;
}

TEST(RectLayout, AnchorsPivotsAndStretchPlaceTheRectInItsParent) {
  LayoutFixture f;
  // Parent spans world x 40..1040, y 100..600.
  auto& parent = LayoutFixture::Box(f.canvas, {40, 600}, {1000, 500});
  // World rects follow from the anchor point, the position and the pivot. For "top-left corner"
  // the anchor is (40, 600), moved by (10, -20) to (50, 580); that is the top-left of a box 50
  // high, so y is 530. Where anchors are apart, the size delta is added to the span between them:
  // 1000 - 20 = 980 wide for the full stretch.
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect world;
  } cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 50}, {490, 325, 100, 50}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {50, 530, 100, 50}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-5, 5}, {200, 100}, {835, 105, 200, 100}},
      {"full stretch with insets", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, {50, 120, 980, 460}},
      {"top band", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 80}, {40, 520, 1000, 80}},
      {"off-centre pivot moves the rect",
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {100, 50},
       {540, 350, 100, 50}},
  };
  for (const Case& c : cases) {
    auto& child = GameObject::CreateUI(c.name, &parent);
    RectTransform& rt = *child.rectTransform();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.position);
    rt.SetSizeDelta(c.sizeDelta);
    ExpectRect(rt.worldRect(), c.world, c.name);
  }
  auto& inset = GameObject::CreateUI("inset", &parent);
  // Insets from the parent's edges: x is 40 + 10, y is 100 + 20, the width 1000 - 10 - 30 and the
  // height 500 - 20 - 40.
  inset.rectTransform()->Stretch(10, 20, 30, 40);
  ExpectRect(inset.rectTransform()->worldRect(), {50, 120, 960, 440}, "Stretch(left, bottom, right, top)");
}

TEST(VerticalLayout, ContentGrowsWithActiveRowsAndSkipsInactiveOnes) {
  LayoutFixture f;
  auto& viewport = LayoutFixture::Box(f.canvas, {0, 1900}, {800, 600}, "Viewport");
  auto& content = LayoutFixture::Content(viewport);
  auto& group = *content.GetComponent<VerticalLayoutGroup>();
  // The order is left, right, top, bottom: the rows become 800 - 5 - 5 = 790 wide and the first
  // one starts 10 below the top edge.
  group.padding = {5, 5, 10, 20};
  group.spacing = 8;
  std::vector<GameObject*> rows;
  for (int i = 0; i < 6; ++i) {
    auto& row = GameObject::CreateUI("Row" + std::to_string(i), &content);
    row.AddComponent<LayoutElement>().preferredHeight = 100;
    rows.push_back(&row);
  }
  rows[1]->SetActive(false);
  rows[4]->SetActive(false);
  UiLayout::Run();

  const Rect contentRect = content.rectTransform()->worldRect();
  EXPECT_FLOAT_EQ(contentRect.height, 10 + 4 * 100 + 3 * 8 + 20);
  EXPECT_FLOAT_EQ(contentRect.yMax(), 1900) << "the content hangs from its parent's top";
  // Top edges of the rows, 108 apart (height 100 plus spacing 8). An inactive row takes neither
  // height nor spacing, so row 2 follows row 0 directly. The zeros stand for the inactive rows,
  // which the loop skips.
  const float tops[] = {1890, 0, 1782, 1674, 0, 1566};
  for (int i : {0, 2, 3, 5}) {
    ExpectRect(rows[i]->rectTransform()->worldRect(), {5, tops[i] - 100, 790, 100}, rows[i]->name());
  }
  // The scroll-fit check compares exactly these two heights.
  EXPECT_LT(content.rectTransform()->rect().height, viewport.rectTransform()->rect().height);

  rows[1]->SetActive(true);
  rows[4]->SetActive(true);
  UiLayout::Run();
  // 670 in all, now more than the 600 of the viewport, where four rows gave 454.
  EXPECT_FLOAT_EQ(content.rectTransform()->rect().height, 10 + 6 * 100 + 5 * 8 + 20);
  EXPECT_GE(content.rectTransform()->rect().height, viewport.rectTransform()->rect().height);
}

TEST(VerticalLayout, WrappedTextRowsGiveTheContentTheirWrappedHeight) {
  LayoutFixture f;
  FakeFontMetrics metrics;
  FontMetrics::SetCurrent(&metrics);
  auto& viewport = LayoutFixture::Box(f.canvas, {0, 1900}, {400, 300}, "Viewport");
  auto& content = LayoutFixture::Content(viewport);
  content.GetComponent<VerticalLayoutGroup>()->spacing = 10;
  Text& shortRow = LayoutFixture::TextRow(content, std::string(40, 'a'));  // 400 wide: one line
  Text& longRow = LayoutFixture::TextRow(content, std::string(100, 'b'));  // 1000 wide

  UiLayout::Run();
  EXPECT_FLOAT_EQ(shortRow.rectTransform()->rect().height, 20);
  EXPECT_FLOAT_EQ(longRow.rectTransform()->rect().height, 60) << "three lines at 400";
  EXPECT_FLOAT_EQ(content.rectTransform()->rect().height, 90);

  // A narrower list re-wraps within the same pass: widths are settled before heights.
  viewport.rectTransform()->SetSizeDelta({200, 300});
  // At 200 wide the short row takes two lines (40) and the long one five (100). Heights computed
  // from the old width of 400 would still be 20 and 60.
  UiLayout::Run();
  EXPECT_FLOAT_EQ(longRow.rectTransform()->rect().height, 100);
  EXPECT_FLOAT_EQ(content.rectTransform()->rect().height, 40 + 10 + 100);

  // A free-standing label with its own fitter grows with its text the same way.
  Text& label = LayoutFixture::TextRow(f.canvas, std::string(90, 'c'));
  // The width of 300 stays and wraps 900 units of text into three lines; the fitter replaces the
  // height of 10.
  label.rectTransform()->SetSizeDelta({300, 10});
  label.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
      ContentSizeFitter::FitMode::PreferredSize;
  UiLayout::Run();
  EXPECT_FLOAT_EQ(label.rectTransform()->rect().height, 60);
}

TEST(TextMeasure, EstimateWithoutFontsCountsCodePointsAndWrapsByWidth) {
  LayoutFixture f;
  auto& box = LayoutFixture::Box(f.canvas, {0, 1000}, {1000, 100});
  // No metrics are installed here, so the built-in estimate answers. Its exact sizes are not
  // pinned; the checks compare one measurement with another.
  Text& ascii = LayoutFixture::TextRow(box, "abc");
  Text& lithuanian = LayoutFixture::TextRow(box, "ąčę");
  EXPECT_GT(ascii.preferredWidth(), 0);
  EXPECT_FLOAT_EQ(lithuanian.preferredWidth(), ascii.preferredWidth()) << "multi-byte letters are one letter";

  Text& words = LayoutFixture::TextRow(box, "many short words that will need to wrap onto several lines");
  words.rectTransform()->SetSizeDelta({2000, 100});
  const float oneLine = words.preferredHeight();
  // The preferred height follows the label's current width without a layout pass in between.
  words.rectTransform()->SetSizeDelta({150, 100});
  EXPECT_GT(words.preferredHeight(), 2 * oneLine);
  words.wrap = false;
  EXPECT_FLOAT_EQ(words.preferredHeight(), oneLine) << "without wrap the width does not matter";
  // An explicit line break still counts with wrapping off, so the height doubles.
  words.text += "\nsecond paragraph";
  EXPECT_FLOAT_EQ(words.preferredHeight(), 2 * oneLine);
}

TEST(GridLayout, CellsFillRowsFromTheAlignedCorner) {
  struct Case {
    // Three cells and two gaps take 320. Centred in the 493 left after the left padding of 7, the
    // first cell starts at 7 + 86.5 = 93.5.
    TextAnchor alignment;
    float left;  // of the first cell, from the grid's left edge
  } cases[] = {{TextAnchor::UpperLeft, 7}, {TextAnchor::UpperCenter, 7 + (500 - 7 - 320) / 2.f}};
  for (const Case& c : cases) {
    LayoutFixture f;
    auto& gridObject = LayoutFixture::Box(f.canvas, {100, 1800}, {500, 400}, "Grid");
    auto& grid = gridObject.AddComponent<GridLayoutGroup>();
    grid.cellSize = {100, 50};
    grid.spacing = {10, 20};
    grid.padding = {7, 0, 3, 0};
    grid.childAlignment = c.alignment;
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 3;
    gridObject.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    std::vector<GameObject*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(&GameObject::CreateUI("Cell", &gridObject));
    // An inactive cell leaves no gap: the five others fill slots 0 to 4, which makes two rows, and
    // the fitter shrinks the height from 400 to 123.
    cells[2]->SetActive(false);
    UiLayout::Run();

    EXPECT_FLOAT_EQ(gridObject.rectTransform()->rect().height, 3 + 50 + 20 + 50);
    int slot = 0;
    for (GameObject* cell : cells) {
      if (!cell->activeSelf()) continue;
      // Slots are 110 apart across and 70 down. The division is on integers and gives the row:
      // slot 4 is column 1 of row 1, so with a left offset of 7 it sits at x 217, y 1677.
      const Rect expected{100 + c.left + 110.f * (slot % 3), 1800 - 3 - 70.f * (slot / 3) - 50, 100, 50};
      ExpectRect(cell->rectTransform()->worldRect(), expected, "slot " + std::to_string(slot));
      ++slot;
    }
  }
}

TEST(AspectRatioFitter, ModesShapeTheRect) {
  using Mode = AspectRatioFitter::AspectMode;
  // The child starts at 100 x 80 in a parent of 400 x 200, whose ratio is 2. A ratio of 1.5 is
  // narrower, so fitting is limited by the height (300 x 200) and enveloping by the width (400 x
  // 266.7). A ratio of 3 is wider and swaps the two limits.
  struct Case {
    Mode mode;
    float ratio;
    Vector2 size;
  } cases[] = {
      {Mode::None, 1.5f, {100, 80}},
      {Mode::WidthControlsHeight, 1.5f, {100, 100 / 1.5f}},
      {Mode::HeightControlsWidth, 1.5f, {120, 80}},
      {Mode::FitInParent, 1.5f, {300, 200}},
      {Mode::FitInParent, 3, {400, 400 / 3.f}},
      {Mode::EnvelopeParent, 1.5f, {400, 400 / 1.5f}},
      {Mode::EnvelopeParent, 3, {600, 200}},
      {Mode::HeightControlsWidth, 0, {100, 80}},  // no usable ratio: left alone
  };
  for (const Case& c : cases) {
    LayoutFixture f;
    auto& parent = LayoutFixture::Box(f.canvas, {100, 1000}, {400, 200});
    auto& child = GameObject::CreateUI("fitted", &parent);
    child.rectTransform()->SetSizeDelta({100, 80});
    auto& fitter = child.AddComponent<AspectRatioFitter>();
    fitter.aspectMode = c.mode;
    fitter.aspectRatio = c.ratio;
    UiLayout::Run();
    const Rect world = child.rectTransform()->worldRect();
    const std::string what =
        "mode " + std::to_string(static_cast<int>(c.mode)) + " ratio " + std::to_string(c.ratio);
    EXPECT_NEAR(world.width, c.size.x, 0.01) << what;
    EXPECT_NEAR(world.height, c.size.y, 0.01) << what;
    // The parent spans x 100..500 and y 800..1000, so its centre is (300, 900).
    EXPECT_NEAR(world.center().x, 300, 0.01) << what << ": stays centred on the parent";
    EXPECT_NEAR(world.center().y, 900, 0.01) << what;
  }
}

TEST(NativeSize, ImagesTakeTheirPicturesSize) {
  LayoutFixture f;
  auto texture = MemoryTexture::Solid(300, 200, 0xff0000ff);
  auto& raw = GameObject::CreateUI("raw", &f.canvas).AddComponent<RawImage>();
  raw.rectTransform()->Stretch();
  raw.SetNativeSize();  // no texture yet: nothing changes
  EXPECT_FLOAT_EQ(raw.rectTransform()->rect().width, 1080);
  raw.texture = texture;
  raw.SetNativeSize();
  EXPECT_EQ(raw.rectTransform()->rect().size(), (Vector2{300, 200})) << "stretched anchors collapse";
  // Shows the left half of the texture, so the native width is half of 300.
  raw.uvRect = {0, 0, 0.5f, 1};
  raw.SetNativeSize();
  EXPECT_EQ(raw.rectTransform()->rect().size(), (Vector2{150, 200}));

  auto& image = GameObject::CreateUI("image", &f.canvas).AddComponent<Image>();
  // The native size comes from the sprite's 120 x 60 region, not from the whole texture, and 50
  // pixels per unit doubles it.
  image.sprite = Sprite::Create(texture, {10, 20, 120, 60}, {0.5f, 0.5f}, 50);
  image.SetNativeSize();
  EXPECT_EQ(image.rectTransform()->rect().size(), (Vector2{240, 120})) << "at half the reference density";
}

}  // namespace
}  // namespace glendrow::test
