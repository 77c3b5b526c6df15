/*
 * Checks how a 1080 x 1920 screen is scaled and centred in a window, and how rects on it become
 * window pixels. Fit gives the exact placement, Snapped moves its bar to a whole pixel, and the
 * table hands placements straight to ToWindowPixels.
 */
#include "platform/render/Letterbox.h"

#include <gtest/gtest.h>

namespace glendrow::platform::test {
namespace {

TEST(Letterbox, FitsTheScreenWholeAndCentresItOnWholePixels) {
  const Letterbox exact = Letterbox::Fit(270, 480, 1080, 1920);
  EXPECT_EQ(exact.scale, 0.25f);
  EXPECT_EQ(exact.x, 0);
  // A quarter of 1080 is 270, so (401 - 270) / 2 leaves bars of 65.5.
  const Letterbox wide = Letterbox::Fit(401, 480, 1080, 1920);
  EXPECT_EQ(wide.x, 65.5f);
  EXPECT_EQ(wide.Snapped().x, 66) << "bars of whole pixels";
  EXPECT_EQ(wide.Snapped().scale, wide.scale);
  EXPECT_EQ(wide.ToLogical({66 + 135, 240}).y, 960);
}

struct MappingCase {
  const char* name;
  Letterbox placement;
  Rect rect;
  Rect expected;
};

// Edges are rounded, not sizes: at half scale 10 + 41 ends at 25.5, which rounds to 26, so the
// width is 26 - 5 = 21. Neighbours meeting at 101 both round that edge to 51 and leave no gap.
const MappingCase kMappingCases[] = {
    {"UnscaledKeepsFractions", {}, {10.5f, 3.25f, 20.5f, 7.5f}, {10.5f, 3.25f, 20.5f, 7.5f}},
    {"HalfRoundsEachEdge", {0, 0, 0.5f}, {10, 10, 41, 3}, {5, 5, 21, 2}},
    {"LeftOfTwoThatMeet", {0, 0, 0.5f}, {0, 0, 101, 10}, {0, 0, 51, 5}},
    {"RightOfTwoThatMeet", {0, 0, 0.5f}, {101, 0, 99, 10}, {51, 0, 49, 5}},
    {"HairlineKeepsAPixel", {0, 0, 0.5f}, {11, 11, 1, 1}, {6, 6, 1, 1}},
    {"OffsetByTheBar", {65, 0, 0.25f}, {0, 0, 1080, 1920}, {65, 0, 270, 480}},
    {"LargerThanTheScreen", {0, 0, 2}, {1.5f, 0, 1, 1}, {3, 0, 2, 2}},
};

class LetterboxMapping : public ::testing::TestWithParam<MappingCase> {};

TEST_P(LetterboxMapping, PutsRectsOnWholePixels) {
  EXPECT_EQ(GetParam().placement.ToWindowPixels(GetParam().rect), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Letterbox, LetterboxMapping, ::testing::ValuesIn(kMappingCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glendrow::platform::test
