// Every text colour pair of the theme reads in sunlight, by the WCAG 2 contrast formula.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "screens/common/Theme.h"

namespace glendrow::test {
namespace {

using platform::Color;

double Linear(double channel) {
  return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(Color c) {
  return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

double Contrast(Color a, Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color Over(Color top, Color below) {
  auto mix = [&](float t, float b) { return t * top.a + b * (1 - top.a); };
  return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b), 1};
}

// A see-through background lies over a picture: the worse of a black and a white one counts.
double WorstContrast(const screens::theme::TextPair& pair) {
  if (pair.background.a >= 1) return Contrast(pair.text, pair.background);
  return std::min(Contrast(pair.text, Over(pair.background, Color::Black())),
                  Contrast(pair.text, Over(pair.background, Color::White())));
}

TEST(ThemeContrast, TheFormulaGivesTheKnownRatios) {
  EXPECT_NEAR(Contrast(Color::Black(), Color::White()), 21, 1e-9);
  EXPECT_NEAR(Contrast(Color::Rgb(0x777777), Color::White()), 4.48, 0.01);
  EXPECT_NEAR(Contrast(Color::Rgb(0xF6F1E4), Color::Rgb(0xE07A2E)), 2.66, 0.01) << "cream on the old orange";
  EXPECT_NEAR(WorstContrast({"", Color::White(), Color::Rgb(0, 0.5f)}),
              Contrast(Color::White(), {0.5f, 0.5f, 0.5f, 1}), 0.01);
}

TEST(ThemeContrast, EveryTextPairReadsOutdoors) {
  for (const screens::theme::TextPair& pair : screens::theme::kTextPairs) {
    SCOPED_TRACE(pair.name);
    EXPECT_GE(WorstContrast(pair), pair.largeTitle ? 3.0 : 4.5);
  }
}

}  // namespace
}  // namespace glendrow::test
