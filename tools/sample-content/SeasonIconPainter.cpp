/*
 * Draws a season's badge in layers: a pale disc, a smaller coloured disc, then the motif chosen by
 * the same index as the colour. Later shapes cover earlier ones, so the order of the calls is part
 * of the picture. The motif painters share a Badge, which scales unit coordinates to pixels.
 */
#include "SeasonIconPainter.h"

#include <cmath>
#include <numbers>

namespace glendrow::sample {

namespace {

constexpr double kPi = std::numbers::pi;

// Shapes are given in units of the icon's size, centre at (0.5, 0.5).
struct Badge {
  // A reference to the caller's image, which must outlive the badge.
  Image& image;
  double size;
  Point At(double x, double y) const { return {x * size, y * size}; }
};

void PaintSpring(Badge& b) {
  b.image.FillCapsule(b.At(0.5, 0.78), b.At(0.5, 0.45), 0.035 * b.size, RgbHex(0x3f7d2c));
  b.image.FillEllipse(b.At(0.6, 0.64), 0.1 * b.size, 0.04 * b.size, -0.6, RgbHex(0x4e9a35));
  b.image.FillEllipse(b.At(0.4, 0.68), 0.09 * b.size, 0.035 * b.size, 0.6, RgbHex(0x4e9a35));
  for (int i = 0; i < 5; ++i) {
    // Starts a quarter turn back, so the first petal sits straight above the centre; y grows
    // downwards, which puts it at 0.4 - 0.09 = 0.31.
    double a = i * 2 * kPi / 5 - kPi / 2;
    b.image.FillEllipse(b.At(0.5 + 0.09 * std::cos(a), 0.4 + 0.09 * std::sin(a)), 0.075 * b.size,
                        0.05 * b.size, a, RgbHex(0xf29bb8));
  }
  // Painted last, so it lies over the petals where they meet.
  b.image.FillCircle(b.At(0.5, 0.4), 0.045 * b.size, RgbHex(0xf5d03b));
}

void PaintSummer(Badge& b) {
  for (int i = 0; i < 12; ++i) {
    // Twelve rays, 30 degrees apart.
    double a = i * 2 * kPi / 12;
    b.image.FillCapsule(b.At(0.5 + 0.2 * std::cos(a), 0.5 + 0.2 * std::sin(a)),
                        b.At(0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a)), 0.035 * b.size,
                        RgbHex(0xffd23f));
  }
  b.image.FillCircle(b.At(0.5, 0.5), 0.16 * b.size, RgbHex(0xffc21a));
  b.image.FillCircle(b.At(0.46, 0.46), 0.1 * b.size, WithAlpha(RgbHex(0xfff3b0), 0.6));
}

void PaintAutumn(Badge& b) {
  const std::uint32_t leaves[] = {0xd9541e, 0xf0a020, 0xb83a1c};
  const double angles[] = {-0.7, 0.25, 1.1};
  for (int i = 0; i < 3; ++i) {
    // Puts the centres at (0.36, 0.53), (0.5, 0.42) and (0.64, 0.53), with the middle leaf raised.
    Point centre = b.At(0.5 + (i - 1) * 0.14, 0.48 + (i == 1 ? -0.06 : 0.05));
    double a = angles[i];
    b.image.FillEllipse(centre, 0.15 * b.size, 0.07 * b.size, a - kPi / 2, RgbHex(leaves[i]));
    Point tip{centre.x + std::sin(a) * 0.2 * b.size, centre.y + std::cos(a) * 0.2 * b.size};
    Point back{centre.x - std::sin(a) * 0.13 * b.size, centre.y - std::cos(a) * 0.13 * b.size};
    b.image.FillCapsule(back, tip, 0.014 * b.size, RgbHex(0x6b3a18));
  }
}

void PaintWinter(Badge& b) {
  Rgba ice = RgbHex(0xf4f8ff);
  for (int i = 0; i < 6; ++i) {
    double a = i * kPi / 3;
    Point end = b.At(0.5 + 0.3 * std::cos(a), 0.5 + 0.3 * std::sin(a));
    b.image.FillCapsule(b.At(0.5, 0.5), end, 0.03 * b.size, ice);
    for (double along : {0.14, 0.22}) {
      Point joint = b.At(0.5 + along * std::cos(a), 0.5 + along * std::sin(a));
      // Two twigs, about 40 degrees to either side of the arm, grow from both joints.
      for (double side : {-0.7, 0.7}) {
        Point twig{joint.x + 0.07 * b.size * std::cos(a + side),
                   joint.y + 0.07 * b.size * std::sin(a + side)};
        b.image.FillCapsule(joint, twig, 0.022 * b.size, ice);
      }
    }
  }
  b.image.FillCircle(b.At(0.5, 0.5), 0.045 * b.size, ice);
}

}  // namespace

Image PaintSeasonIcon(int seasonId, int size) {
  Image image(size, size);
  const std::uint32_t backgrounds[] = {0xbfe3a4, 0x7cc3ec, 0xf3d1a2, 0x3d5f9e};
  // Ids outside 1 to 4 wrap round: 5 gives index 0, spring. For 0 the remainder is -1, which the
  // next line turns into 3, winter.
  int index = (seasonId - 1) % 4;
  if (index < 0) index += 4;
  Badge badge{image, static_cast<double>(size)};
  image.FillCircle(badge.At(0.5, 0.5), 0.48 * size, RgbHex(0xffffff, 230));
  // Leaves a pale rim 0.04 of the size wide, 4 pixels at size 100.
  image.FillCircle(badge.At(0.5, 0.5), 0.44 * size, RgbHex(backgrounds[index]));
  switch (index) {
    case 0:
      PaintSpring(badge);
      break;
    case 1:
      PaintSummer(badge);
      break;
    case 2:
      PaintAutumn(badge);
      break;
    default:
      PaintWinter(badge);
      break;
  }
  return image;
}

}  // namespace glendrow::sample
