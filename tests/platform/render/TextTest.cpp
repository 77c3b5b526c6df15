/*
 * Checks text from font file to drawn pixels. The first tests ask FontLibrary for faces and
 * SdlFontMetrics for sizes; the drawing tests measure a text with the renderer's own metrics, draw
 * it headless and compare the box of lit pixels with the rect it was given. Measuring and drawing
 * must therefore break lines alike, or the ink leaves the rect. The last test adds TextFit, which
 * picks the text, size and wrapping that the box can hold before anything is drawn.
 */
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string_view>

#include "RenderFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/ui/TextFit.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/SdlContext.h"
#include "platform/render/SdlFontMetrics.h"
#include "support/TempDir.h"

namespace glendrow::platform::test {
namespace {

const std::string kLithuanian = "Ąą Čč Ęę Ėė Įį Šš Ųų Ūū Žž";
// Long enough to wrap at each width used below, with letters and a dash that take several bytes in
// UTF-8.
const std::string kLongText =
    "Gandras – didelis paukštis, kurio žiemojimo vietos yra Afrikoje; pavasarį grįžta į Lietuvą ir suka "
    "lizdus ant stogų, stulpų ar senų medžių.";

TextStyle Style(float size, TextAlignH h = TextAlignH::Left, TextAlignV v = TextAlignV::Top) {
  TextStyle style;
  style.fontSize = size;
  style.alignH = h;
  style.alignV = v;
  return style;
}

TEST(Fonts, BothFacesHaveEveryLithuanianLetter) {
  // Empty settings keep the default font paths, so this checks the fonts used when none are named.
  FontLibrary fonts({}, SdlContext::Acquire(false));
  for (FontStyle face : {FontStyle::Normal, FontStyle::Bold}) {
    TTF_Font* font = fonts.Font(face, 30);
    ASSERT_NE(font, nullptr);
    for (char32_t letter : std::u32string_view(U"ĄąČčĘęĖėĮįŠšŲųŪūŽž"))
      EXPECT_TRUE(TTF_GlyphIsProvided32(font, letter)) << "U+" << std::hex << static_cast<unsigned>(letter);
  }
}

// A face's file is read once: sizes asked for after it has gone still open, with every letter;
// a face whose file cannot be read gives no font and one error line saying which file.
TEST(Fonts, AFacesFileIsReadOnceAndAMissingOneIsNamed) {
  glendrow::test::TempDir dir;
  FontSettings settings;
  const std::filesystem::path regular = dir.path() / "regular.ttf";
  // The test works on a copy because it deletes the file later.
  std::filesystem::copy_file(settings.regularPath, regular);
  settings.regularPath = regular.string();
  settings.boldPath = (dir.path() / "none.ttf").string();
  FontLibrary fonts(settings, SdlContext::Acquire(false));
  ASSERT_NE(fonts.Font(FontStyle::Normal, 20), nullptr);
  // Size 33 has not been asked for before, so no font already open can answer it, and its path no
  // longer leads to a file. It can only come from what was read for size 20.
  std::filesystem::remove(regular);
  TTF_Font* later = fonts.Font(FontStyle::Normal, 33);
  ASSERT_NE(later, nullptr);
  EXPECT_TRUE(TTF_GlyphIsProvided32(later, U'Ž'));
  int width = 0, height = 0;
  EXPECT_EQ(TTF_SizeUTF8(later, kLithuanian.c_str(), &width, &height), 0);
  EXPECT_GT(width, 0);
  // Capture starts after the regular face has loaded, so only the bold face's lines are counted.
  // Two sizes are asked for, yet one line is expected: the failure is reported per face, not per
  // size.
  LogCapture log;
  EXPECT_EQ(fonts.Font(FontStyle::Bold, 20), nullptr);
  EXPECT_EQ(fonts.Font(FontStyle::Bold, 21), nullptr);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].message.find(settings.boldPath), std::string::npos);
}

TEST(FontMetrics, MeasuresAsLaidOut) {
  auto metrics = SdlFontMetrics::Create();
  TextStyle style = Style(30);
  // A width of 0 means no limit, so this is the size of a single line and the yardstick for the
  // checks below.
  Vector2 line = metrics->Measure("Gandras", style, 0);
  EXPECT_GT(line.x, 0);
  EXPECT_GT(line.y, 0);

  Vector2 wrapped = metrics->Measure(kLongText, style, 300);
  EXPECT_LE(wrapped.x, 300);
  EXPECT_GT(wrapped.y, 3 * line.y) << "a long text in 300 px takes several lines";
  EXPECT_EQ(metrics->Measure(kLongText, style, 300), wrapped) << "the same question, the same answer";

  TextStyle noWrap = style;
  noWrap.wrap = false;
  // The heights are equal although the letters differ, so a line's height comes from the font and
  // not from the glyphs in it.
  EXPECT_EQ(metrics->Measure(kLongText, noWrap, 300).y, line.y) << "without wrapping the width is ignored";
  EXPECT_GT(metrics->Measure(kLongText, noWrap, 300).x, 300);

  // Two lines must clearly exceed one, while the factor of 1.5 does not tie the test to the font's
  // exact line distance.
  EXPECT_GT(metrics->Measure("Gandras\nGervė", style, 0).y, 1.5f * line.y) << "a line break starts a line";
  TextStyle spaced = style;
  spaced.lineSpacing = 2;
  EXPECT_GT(metrics->Measure("Gandras\nGervė", spaced, 0).y, metrics->Measure("Gandras\nGervė", style, 0).y);
  TextStyle bold = style;
  bold.fontStyle = FontStyle::Bold;
  EXPECT_GT(metrics->Measure("Gandras", bold, 0).x, line.x);
  // Doubling the font size should about double the width; 1.8 leaves room for glyph widths rounded
  // at each size.
  EXPECT_GT(metrics->Measure("Gandras", Style(60), 0).x, 1.8f * line.x);
  // Empty text has no height either, so a caller that wants room for a blank line cannot get it
  // from here.
  EXPECT_EQ(metrics->Measure("", style, 0), (Vector2{0, 0}));
}

TEST(FontMetrics, MissingFontMeasuresNothingAndLogsOnce) {
  LogCapture log;
  FontSettings settings;
  settings.regularPath = "/nonexistent/font.ttf";
  auto metrics = SdlFontMetrics::Create(settings);
  // The two texts differ, so the second cannot be answered by remembering the first, and the
  // missing font must still be logged only once.
  EXPECT_EQ(metrics->Measure("Gandras", Style(30), 0), (Vector2{0, 0}));
  EXPECT_EQ(metrics->Measure("Gervė", Style(30), 0), (Vector2{0, 0}));
  EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
}

// Wrapped Lithuanian text drawn into the rect that FontMetrics sized for it: every glyph lands
// inside, and the ink fills that rect (it is not sized for some other breaking of the lines).
TEST(TextDrawing, WrappedTextFitsTheMeasuredRect) {
  auto renderer = Headless(400, 400);
  ASSERT_TRUE(renderer);
  for (float wrap : {180.f, 260.f, 380.f}) {
    TextStyle style = Style(24);
    // The rect takes the measured width, which may be narrower than the wrap width. Drawing then
    // wraps at that narrower width and must still break the lines in the same places.
    Vector2 size = renderer->Metrics().Measure(kLongText + " " + kLithuanian, style, wrap);
    Rect rect{10, 10, size.x, size.y};
    renderer->Draw(ListOf(400, 400, {Label(rect, kLongText + " " + kLithuanian, style)}));
    Box ink = LitBox(renderer->ReadLastFrame());
    ASSERT_FALSE(ink.empty());
    EXPECT_GE(ink.x0, rect.x);
    EXPECT_GE(ink.y0, rect.y);
    // The box's far edges are inclusive and the rect's are not, hence less than here but greater
    // or equal above.
    EXPECT_LT(ink.x1, rect.xMax());
    EXPECT_LT(ink.y1, rect.yMax());
    EXPECT_GT(ink.x1 - ink.x0, size.x - 20) << "wrap " << wrap;
    EXPECT_GT(ink.y1 - ink.y0, size.y - 20) << "wrap " << wrap;
  }
}

// The fractions scale the free room, not the rect: 0 is left or top, 1 is right or bottom. A block
// 160 wide in a rect 300 wide has 140 free, so aligned right its centre is at 50 + 80 + 140 = 270.
struct AlignCase {
  TextAlignH h;
  TextAlignV v;
  float inkCentreX, inkCentreY;  // where the ink's centre is expected, within the 300 x 200 rect at (50, 50)
};

TEST(TextDrawing, AlignsInsideItsRectAndNeverOutside) {
  const Rect rect{50, 50, 300, 200};
  const AlignCase cases[] = {
      {TextAlignH::Left, TextAlignV::Top, 0, 0},        {TextAlignH::Center, TextAlignV::Middle, 0.5f, 0.5f},
      {TextAlignH::Right, TextAlignV::Bottom, 1, 1},    {TextAlignH::Center, TextAlignV::Top, 0.5f, 0},
      {TextAlignH::Right, TextAlignV::Middle, 1, 0.5f},
  };
  // The screen leaves 50 pixels around the rect on every side, so ink that spills out is still
  // drawn and seen by LitBox.
  auto renderer = Headless(400, 300);
  ASSERT_TRUE(renderer);
  const std::string text = "Šilų žiogas";
  // Measured once, since alignment moves the block without changing its size.
  Vector2 size = renderer->Metrics().Measure(text, Style(30), rect.width);
  for (const AlignCase& c : cases) {
    renderer->Draw(ListOf(400, 300, {Label(rect, text, Style(30, c.h, c.v))}));
    Box ink = LitBox(renderer->ReadLastFrame());
    ASSERT_FALSE(ink.empty());
    EXPECT_TRUE(ink.x0 >= rect.x && ink.x1 < rect.xMax() && ink.y0 >= rect.y && ink.y1 < rect.yMax());
    // The block's centre moves over the free room; the ink sits within a few pixels of it.
    float expectX = rect.x + size.x / 2 + c.inkCentreX * (rect.width - size.x);
    float expectY = rect.y + size.y / 2 + c.inkCentreY * (rect.height - size.y);
    EXPECT_NEAR((ink.x0 + ink.x1) / 2.f, expectX, 6) << static_cast<int>(c.h) << "," << static_cast<int>(c.v);
    EXPECT_NEAR((ink.y0 + ink.y1) / 2.f, expectY, 8) << static_cast<int>(c.h) << "," << static_cast<int>(c.v);
  }
}

TEST(TextDrawing, ColourFadeAndClipApply) {
  auto renderer = Headless(300, 100);
  ASSERT_TRUE(renderer);
  DrawCommand label = Label({0, 0, 300, 100}, "Ąžuolas", Style(60), Color::Rgb(0xff0000));
  renderer->Draw(ListOf(300, 100, {label}));
  PixelBuffer frame = renderer->ReadLastFrame();
  Box ink = LitBox(frame);
  ASSERT_FALSE(ink.empty());
  // Green must be exactly 0 even on the soft edges of the glyphs, so their smoothing has to come
  // from alpha and not from a lighter colour.
  for (int y = ink.y0; y <= ink.y1; ++y)
    for (int x = ink.x0; x <= ink.x1; ++x) ASSERT_EQ(At(frame, x, y).g, 0) << "red text has no green";

  label.clip = Rect{0, 0, 40, 100};
  renderer->Draw(ListOf(300, 100, {label}));
  Box clipped = LitBox(renderer->ReadLastFrame());
  EXPECT_FALSE(clipped.empty());
  EXPECT_LT(clipped.x1, 40);

  // A clip that cuts a line through its middle, as a scrolled list's viewport does.
  const int cut = (ink.y0 + ink.y1) / 2;
  // The clip must not move the text, so the middle of the ink found in the unclipped frame is
  // still the middle of the line.
  label.clip = Rect{0, static_cast<float>(cut), 300, 100};
  renderer->Draw(ListOf(300, 100, {label}));
  clipped = LitBox(renderer->ReadLastFrame());
  EXPECT_FALSE(clipped.empty());
  EXPECT_GE(clipped.y0, cut) << "nothing above the clip's top edge";

  // The clip is removed before the fade, so the brightest pixel is looked for in the whole word.
  label.clip.reset();
  label.color.a = 0.5f;
  renderer->Draw(ListOf(300, 100, {label}));
  frame = renderer->ReadLastFrame();
  int brightest = 0;
  // Reads the red byte of each pixel. A fully covered glyph pixel at half alpha gives about 255 *
  // 0.5 = 128.
  for (std::size_t i = 0; i < frame.rgba.size(); i += 4) brightest = std::max<int>(brightest, frame.rgba[i]);
  EXPECT_NEAR(brightest, 128, 2) << "half faded text over black";
}

// Texts that once spilled out of their boxes, fitted with the real fonts and drawn: the ink stays
// inside the box, the number keeps its unit, and the back caption keeps to one line.
TEST(TextDrawing, FittedTextsStayInsideTheirBoxes) {
  // The line limit is an upper bound, so a fit that needs fewer lines passes too.
  struct Case {
    const char* what;
    std::string text;
    float size;
    bool wrap;
    Rect box;
    std::size_t maxLines;
  };
  std::string name, description;
  for (int i = 0; i < 6; ++i) name += "Paukštelis ";
  for (int i = 0; i < 300; ++i) description += "Gervė tūpė ";
  const std::vector<Case> cases = {
      {"back caption", "\u2039 Kamera", 48, true, {20, 20, 170, 140}, 1},
      {"save button", "Išsaugoti", 48, true, {20, 20, 220, 160}, 1},
      {"game title", "Find the bird in the forest", 72, true, {20, 20, 700, 100}, 1},
      {"too far", "Jūs per toli nuo objekto. Trūksta 9.6 KM", 44, true, {20, 20, 420, 300}, 4},
      {"long name", name, 72, true, {20, 20, 760, 200}, 3},
      {"one-line name", name, 48, false, {20, 20, 760, 80}, 1},
      {"long description", description, 36, true, {20, 20, 760, 500}, 20},
      {"long word", std::string(60, 'w'), 48, true, {20, 20, 500, 300}, 6},
  };
  // The largest boxes end at 780 across and 520 down, inside 800 x 560, so ink past an edge lands
  // on the frame instead of being cut off unseen.
  auto renderer = Headless(800, 560);
  ASSERT_TRUE(renderer);
  // TextFit::Make is given no metrics, so the current ones must be set first for it to measure
  // with the fonts that will draw.
  FontMetrics::SetCurrent(&renderer->Metrics());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextStyle style = Style(c.size);
    style.wrap = c.wrap;
    const TextFit fit = TextFit::Make(c.text, style, c.box.size(), c.size * 0.7f);
    EXPECT_LE(fit.size.x, c.box.width);
    EXPECT_LE(fit.size.y, c.box.height);
    // The size and wrapping chosen by the fit replace the wished ones, and its text replaces the
    // original; layout and drawing must use all three for the fitted size to hold.
    style.fontSize = fit.fontSize;
    style.wrap = fit.wrap;
    const TextLayout layout = renderer->Metrics().Layout(fit.text, style, c.box.width);
    EXPECT_LE(layout.lines.size(), c.maxLines);
    // rfind with position 0 tests only the start of the line, so it returns 0 just when the line
    // begins with the unit. A break between 9.6 and KM would fail here.
    for (const TextLine& line : layout.lines)
      EXPECT_NE(line.text.rfind("KM", 0), 0u) << "a unit starts a line";

    renderer->Draw(ListOf(800, 560, {Label(c.box, fit.text, style)}));
    Box ink = LitBox(renderer->ReadLastFrame());
    ASSERT_FALSE(ink.empty());
    EXPECT_TRUE(ink.x0 >= c.box.x && ink.x1 < c.box.xMax() && ink.y0 >= c.box.y && ink.y1 < c.box.yMax())
        << ink.x0 << "," << ink.y0 << " - " << ink.x1 << "," << ink.y1;
  }
  // The metrics belong to the renderer, which is destroyed when the test ends, so the shared
  // pointer is cleared before it can dangle.
  FontMetrics::SetCurrent(nullptr);
}

}  // namespace
}  // namespace glendrow::platform::test
