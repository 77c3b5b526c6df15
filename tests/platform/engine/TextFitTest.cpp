// Line breaking and fitting on the headless estimate (no fonts installed): every code point is
// half an em wide and a line 1.2 em high, so each case's numbers can be worked out by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui/TextFit.h"
#include "platform/engine/ui/TextWrap.h"

namespace glendrow::test {
namespace {

using namespace platform;

int CodePoints(std::string_view s) {
  int n = 0;
  for (char c : s) n += (c & 0xC0) != 0x80;
  return n;
}

TEST(TextWrap, BreaksAtSpacesButKeepsWhatBelongsTogether) {
  struct Case {
    const char* paragraph;
    float columns;  // line width in code points
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"Jūs per toli. Trūksta 4 KM", 11, {"Jūs per", "toli.", "Trūksta", "4 KM"}},
      {"Trūksta 9.6 KM", 10, {"Trūksta", "9.6 KM"}},
      {"liko 250 M.", 8, {"liko", "250 M."}},
      {"‹ Kamera", 20, {"‹ Kamera"}},
      {"Grįžti ‹ Kamera", 10, {"Grįžti", "‹ Kamera"}},
      {"Kamera ‹ atgal", 8, {"Kamera", "‹ atgal"}},
      {"12.3 / 43.8 MB atsiųsta", 16, {"12.3 / 43.8 MB", "atsiųsta"}},
      {"Route 4 goes", 7, {"Route 4", "goes"}},  // "goes" is no unit: the number may end a line
      {"Palei Nemuną", 30, {"Palei Nemuną"}},
      // A joined run wider than the whole line comes apart rather than overflow it.
      {"‹ Kamera", 5, {"‹", "Kamera"}},
      // A single word wider than the line keeps a line of its own.
      {"a Nepaprastai b", 5, {"a", "Nepaprastai", "b"}},
  };
  const TextWidth widthOf = [](std::string_view s) { return static_cast<float>(CodePoints(s)); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paragraph);
    std::vector<std::string> lines;
    for (const WrappedLine& line : WrapParagraph(c.paragraph, c.columns, widthOf)) {
      EXPECT_EQ(line.width, CodePoints(line.text));
      lines.push_back(line.text);
    }
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(TextWrap, JoinedRunsAreTheWordsThatMustNotPart) {
  EXPECT_EQ(JoinedRuns("Trūksta 4 KM ir ‹ Kamera\n3 / 14 birds"),
            (std::vector<std::string_view>{"4 KM", "‹ Kamera", "3 / 14"}));
  EXPECT_TRUE(JoinedRuns("Miško ratas palei upę").empty());
}

TextStyle Style(float size, bool wrap = true) {
  TextStyle style;
  style.fontSize = size;
  style.wrap = wrap;
  return style;
}

struct FitCase {
  const char* what;
  std::string text;
  float size;
  bool wrap;
  Vector2 box;
  float fittedSize;  // expected size drawn at
  bool cut;
};

TEST(TextFit, ShrinksThenWrapsThenCutsAndAlwaysStaysInItsBox) {
  const std::string description(3000, 'e');
  std::string sentence;
  for (int i = 0; i < 300; ++i) sentence += "paukštis ";
  const std::vector<FitCase> cases = {
      {"fits as it is", "Maršrutai", 40, true, {400, 60}, 40, false},
      // 27 code points at 40 are 540 wide; two lines (96 high) do not fit a 50 high band, so it
      // shrinks to one line: 27 x 0.5 x 34 = 459.
      {"one-line band shrinks", "Find the bird in the forest", 40, true, {460, 50}, 34, false},
      // Wrapped it would fit as "‹" over "Kamera"; it shrinks instead: 8 x 0.5 x 37 = 148.
      {"back caption shrinks whole", "‹ Kamera", 48, true, {150, 140}, 37, false},
      {"number stays with unit", "Trūksta 4 KM", 44, true, {250, 60}, 41, false},
      {"tall box wraps at full size",
       "Priėję objektą galėsite nuskenuoti jo QR kodą",
       44,
       true,
       {500, 400},
       44,
       false},
      {"one-line label is cut at the floor",
       "Labai ilgas pavadinimas kuris netelpa",
       40,
       false,
       {300, 60},
       28,
       true},
      {"long description in a small box is cut", sentence, 36, true, {600, 300}, 25.2f, true},
      {"a word longer than the box is cut", description, 36, true, {600, 300}, 25.2f, true},
      {"explicit floor", "Labai ilgas pavadinimas", 40, false, {300, 60}, 35, true},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const float floor = std::string(c.what) == "explicit floor" ? 35 : c.size * 0.7f;
    const TextFit fit = TextFit::Make(c.text, Style(c.size, c.wrap), c.box, floor);
    EXPECT_FLOAT_EQ(fit.fontSize, c.fittedSize);
    EXPECT_EQ(fit.cut, c.cut);
    EXPECT_LE(fit.size.x, c.box.x);
    EXPECT_LE(fit.size.y, c.box.y);
    EXPECT_GT(fit.size.x, 0);
    if (c.cut) {
      EXPECT_FALSE(fit.wrap) << "cut lines are drawn as kept";
      EXPECT_EQ(fit.text.substr(fit.text.size() - 3), TextFit::kEllipsis);
    } else {
      EXPECT_EQ(fit.text, c.text);
    }
  }
}

TEST(TextFit, CutKeepsWholeLinesThatFitAndEndsTheLastOne) {
  // 10 columns of 20 at size 40 (advance 20) in 200 x 100: two lines of 48 fit.
  const TextFit fit = TextFit::Make("viens du trys keturi penki", Style(40), {200, 100}, 40);
  EXPECT_EQ(fit.text, "viens du\ntrys…");
  EXPECT_TRUE(fit.cut);
}

TEST(TextFit, NothingToFitIsLeftAlone) {
  for (Vector2 box : {Vector2{0, 0}, Vector2{100, 0}, Vector2{0, 100}}) {
    const TextFit fit = TextFit::Make("Paukščių takais", Style(40), box, 28);
    EXPECT_EQ(fit.text, "Paukščių takais");
    EXPECT_FLOAT_EQ(fit.fontSize, 40);
    EXPECT_FALSE(fit.cut);
  }
  EXPECT_EQ(TextFit::Make("", Style(40), {10, 10}, 28).size, (Vector2{0, 0}));
}

}  // namespace
}  // namespace glendrow::test
