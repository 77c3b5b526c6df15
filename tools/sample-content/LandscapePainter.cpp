/*
 * Builds a landscape from back to front: sky, sun and clouds first, then the land of the chosen
 * habitat, nearer layers covering farther ones. Land is held as a profile, one y per pixel column,
 * which trees may raise before the area below it is filled. y grows downwards, and many lengths
 * are meant for a picture 1600 pixels wide and multiplied by the scene's scale. The painters share
 * one random stream, so adding, dropping or moving a draw changes what is painted after it for the
 * same seed.
 */
#include "LandscapePainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "Rng.h"

namespace glendrow::sample {

namespace {

constexpr double kTau = 2.0 * std::numbers::pi;
constexpr int kForest = 1, kDunes = 2, kSwamp = 3;

struct Sky {
  Rgba top, horizon, sun;
};

// Everything a habitat needs to know about the scene it is painted into.
struct Scene {
  // Both references point at locals of Paint, so a scene must not outlive that call.
  Image& image;
  Rng& rng;
  double scale;  // 1 at 1600 pixels wide
  double horizon;
  Sky sky;
  Point sun;
  int width() const { return image.width(); }
  int height() const { return image.height(); }
};

using Profile = std::vector<double>;

// Sums three sine waves, each with about twice the cycles and half the height of the one before. A
// wave only subtracts, so the line stays between base and base - 1.75 * amplitude: with amplitude
// 40 it rises by at most 40 + 20 + 10 = 70 pixels.
Profile Ridge(const Scene& s, double base, double amplitude, double cycles) {
  Profile profile(s.width(), base);
  for (int octave = 0; octave < 3; ++octave) {
    double frequency = kTau * cycles * (1 << octave) * s.rng.Range(0.8, 1.25) / s.width();
    double phase = s.rng.Range(0, kTau);
    double a = amplitude / (1 << octave);
    for (int x = 0; x < s.width(); ++x) profile[x] -= a * (0.5 + 0.5 * std::sin(x * frequency + phase));
  }
  return profile;
}

// Raises the outline on screen, since a smaller y is higher; a column that is already higher keeps
// its value. Columns outside the picture are ignored, so shapes may hang over either edge.
void Lower(Profile& profile, int x, double top) {
  if (x >= 0 && x < static_cast<int>(profile.size())) profile[x] = std::min(profile[x], top);
}

Rgba Hazy(std::uint32_t colour, const Scene& s, double haze) {
  return Mix(RgbHex(colour), s.sky.horizon, haze);
}

void PaintSky(Scene& s) {
  s.image.FillVerticalGradient(0, static_cast<int>(s.horizon) + 1, s.sky.top, s.sky.horizon);
  s.image.FillVerticalGradient(static_cast<int>(s.horizon), s.height(), s.sky.horizon, s.sky.horizon);
  s.image.AddGlow(s.sun, 420 * s.scale, s.sky.sun, 0.45);
  s.image.FillCircle(s.sun, 40 * s.scale, Mix(s.sky.sun, RgbHex(0xffffff), 0.5));
}

void PaintClouds(Scene& s) {
  int clouds = s.rng.Int(3, 7);
  for (int c = 0; c < clouds; ++c) {
    Point centre{s.rng.Range(-0.05, 1.05) * s.width(), s.rng.Range(0.08, 0.75) * (s.horizon - 80 * s.scale)};
    double size = s.rng.Range(0.6, 1.4) * s.scale;
    int puffs = s.rng.Int(6, 10);
    // Both passes restart from this seed and so draw the same puffs; only offset and colour
    // differ.
    std::uint64_t shapeSeed = s.rng.Next();
    for (int pass = 0; pass < 2; ++pass) {
      Rng shape(shapeSeed);
      for (int p = 0; p < puffs; ++p) {
        double dx = shape.Range(-1, 1) * 130 * size, dy = shape.Range(-0.4, 0.2) * 60 * size;
        // Puffs shrink towards the ends of the cloud: dx is at most 130 * size, which gives 1 -
        // 130 / 260 = 0.5.
        double r = shape.Range(35, 75) * size * (1.0 - std::abs(dx) / (260 * size));
        // First a grey underside a little lower, then the white puffs over it.
        Point at{centre.x + dx, centre.y + dy + (pass == 0 ? 10 * size : 0)};
        Rgba colour = pass == 0 ? WithAlpha(Mix(s.sky.horizon, RgbHex(0x8a94a6), 0.5), 0.5)
                                : WithAlpha(RgbHex(0xfdfdfb), 0.88);
        s.image.FillEllipse(at, r * 1.3, r, 0, colour);
      }
    }
  }
}

// Stacks five widening triangles whose slopes overlap, which gives the jagged edge. For a height
// of 100 the tips lie 100, 83, 66, 49 and 32 above base and each slope drops 34, so a tier ends
// below the tip of the next and the last one ends 2 below base.
void AddSpruce(Profile& profile, double x0, double base, double height, double width) {
  const int tiers = 5;
  for (int j = 0; j < tiers; ++j) {
    double apex = base - height + j * height / tiers * 0.85;
    double half = width / 2 * (j + 1) / tiers;
    double tierHeight = height / tiers * 1.7;
    for (int x = static_cast<int>(x0 - half); x <= static_cast<int>(x0 + half); ++x) {
      Lower(profile, x, apex + std::abs(x - x0) / half * tierHeight);
    }
  }
}

void AddRoundCrown(Profile& profile, double x0, double crownY, double radius) {
  for (int x = static_cast<int>(x0 - radius); x <= static_cast<int>(x0 + radius); ++x) {
    double dx = x - x0;
    // Cutting to whole columns can start the loop outside the circle, where the square root would
    // get a negative number: x0 = 10.5 and radius 3 start at x = 7, with dx = -3.5.
    if (std::abs(dx) < radius) Lower(profile, x, crownY - std::sqrt(radius * radius - dx * dx));
  }
}

void PaintGrass(Scene& s, const Profile& ground, int blades, std::uint32_t dark, std::uint32_t light) {
  for (int i = 0; i < blades; ++i) {
    int x = s.rng.Int(0, s.width());
    double y = s.rng.Range(ground[x], s.height() + 10.0);
    // Blades get shorter and thinner towards the horizon, down to a floor of 0.2: horizon 500 and
    // height 1000 give 0.5 for y = 750, while y = 1010 is cut to 1.
    double depth = std::clamp((y - s.horizon) / (s.height() - s.horizon), 0.2, 1.0);
    double length = s.rng.Range(12, 34) * depth * s.scale;
    Point tip{x + s.rng.Range(-0.5, 0.5) * length, y - length};
    s.image.FillCapsule({static_cast<double>(x), y}, tip, 2.2 * s.scale * depth + 0.8,
                        Mix(RgbHex(dark), RgbHex(light), s.rng.Unit()));
  }
}

void PaintForest(Scene& s) {
  Profile hills = Ridge(s, s.horizon - 10 * s.scale, 60 * s.scale, 1.3);
  s.image.FillBelowProfile(hills, Hazy(0x5d7f70, s, 0.6), Hazy(0x4d6f60, s, 0.5));
  for (int layer = 0; layer < 3; ++layer) {
    double base = s.horizon + (10 + layer * 60) * s.scale;
    Profile profile = Ridge(s, base, (8 + 8 * layer) * s.scale, 1.0);
    double spacing = (18 + 22 * layer) * s.scale;
    // Runs one spacing past the right edge so that a tree standing outside can still reach in;
    // hence the clamp on the column looked up below.
    for (double x = s.rng.Range(0, spacing); x < s.width() + spacing; x += spacing * s.rng.Range(0.6, 1.3)) {
      // Gaps in the nearer rows let the paler rows behind show through.
      if (layer > 0 && s.rng.Unit() < 0.2 * layer) continue;
      double h = (55 + 85 * layer) * s.scale * s.rng.Range(0.7, 1.3);
      AddSpruce(profile, x, profile[std::clamp(static_cast<int>(x), 0, s.width() - 1)], h,
                h * s.rng.Range(0.35, 0.5));
    }
    // Gives 0.55, 0.30 and 0.05 from back to front, so the far row fades most into the horizon
    // colour.
    double haze = 0.55 - 0.25 * layer;
    s.image.FillBelowProfile(profile, Hazy(0x2f5e44, s, haze), Hazy(0x1f3d2b, s, haze));
  }
  Profile ground = Ridge(s, s.height() * 0.84, 26 * s.scale, 1.2);
  s.image.FillBelowProfile(ground, RgbHex(0x6c9a42), RgbHex(0x466d2b));
  PaintGrass(s, ground, static_cast<int>(700 * s.scale), 0x35561f, 0x9cc065);
}

void PaintDunes(Scene& s) {
  double shore = s.horizon + 0.08 * s.height();
  s.image.FillVerticalGradient(static_cast<int>(s.horizon), static_cast<int>(shore), Hazy(0x3f7fa6, s, 0.35),
                               RgbHex(0x4f92b5));
  for (int i = 0; i < 25; ++i) {
    double y = s.rng.Range(s.horizon + 4, shore);
    double x = s.rng.Range(0, s.width()), length = s.rng.Range(30, 140) * s.scale;
    s.image.FillCapsule({x, y}, {x + length, y}, 1.6 * s.scale, WithAlpha(RgbHex(0xffffff), 0.35));
  }
  const std::uint32_t tops[] = {0xeadbb8, 0xe0c596, 0xedd3a1};
  const std::uint32_t bottoms[] = {0xd9c39a, 0xc9a56e, 0xc59c62};
  Profile dune;
  for (int layer = 0; layer < 3; ++layer) {
    // For a height of 1000 the layers start 8, 140 and 260 below the shore; the factor 0.4 keeps
    // the back one close to the water.
    double base = shore + (20 + layer * 0.12 * s.height()) * (layer == 0 ? 0.4 : 1.0);
    dune = Ridge(s, base, (90 - 10 * layer) * s.scale, 0.7 + 0.2 * layer);
    s.image.FillBelowProfile(dune, Hazy(tops[layer], s, 0.25 - 0.1 * layer), RgbHex(bottoms[layer]));
    if (layer == 0) {
      // Low mountain pines planted to hold the sand.
      for (int i = 0; i < 18; ++i) {
        int x = s.rng.Int(0, s.width());
        double r = s.rng.Range(8, 22) * s.scale;
        s.image.FillEllipse({static_cast<double>(x), dune[x] + r * 0.4}, r * 1.6, r, 0,
                            Hazy(0x3e5a3a, s, 0.3));
      }
    }
  }
  // dune still holds the front layer here, so the tufts take root below its crest line.
  int tufts = static_cast<int>(26 * s.scale) + 6;
  for (int t = 0; t < tufts; ++t) {
    int x = s.rng.Int(0, s.width());
    double y = s.rng.Range(dune[x] + 10 * s.scale, s.height() + 5.0);
    for (int blade = s.rng.Int(8, 15); blade > 0; --blade) {
      // The angle is measured from the vertical, in radians, so the blades of a tuft fan out from
      // one root.
      double angle = s.rng.Range(-0.6, 0.6), length = s.rng.Range(35, 80) * s.scale;
      Point tip{x + std::sin(angle) * length, y - std::cos(angle) * length};
      s.image.FillCapsule({static_cast<double>(x), y}, tip, 2.4 * s.scale + 0.6,
                          Mix(RgbHex(0x7f8c45), RgbHex(0xb3b36a), s.rng.Unit()));
    }
  }
}

void PaintReeds(Scene& s, double fromX, double toX, int count) {
  for (int i = 0; i < count; ++i) {
    double x = s.rng.Range(fromX, toX), y = s.rng.Range(s.height() * 0.82, s.height() + 20.0);
    double height = s.rng.Range(150, 380) * s.scale, lean = s.rng.Range(-0.12, 0.12) * height;
    Point tip{x + lean, y - height};
    s.image.FillCapsule({x, y}, tip, s.rng.Range(3, 5) * s.scale,
                        Mix(RgbHex(0x6f6a3a), RgbHex(0xc2a75e), s.rng.Unit()));
    // About 15% of the reeds get a thick head between 80% and 92% of the stem, placed along its
    // lean.
    if (s.rng.Unit() < 0.15) {
      Point headTop{x + lean * 0.92, y - height * 0.92}, headBottom{x + lean * 0.8, y - height * 0.8};
      s.image.FillCapsule(headTop, headBottom, 10 * s.scale, RgbHex(0x5a3a22));
    }
  }
}

// The order matters: the fill of the tree line reaches below the horizon, and the water painted
// next cuts it off there. Light streaks, floating patches and reeds then go on top of the water.
void PaintSwamp(Scene& s) {
  Profile treeLine(s.width(), s.horizon + 2);
  for (double x = 0; x < s.width() + 40; x += s.rng.Range(14, 40) * s.scale) {
    double r = s.rng.Range(14, 34) * s.scale;
    AddRoundCrown(treeLine, x, s.horizon - s.rng.Range(4, 22) * s.scale, r);
  }
  s.image.FillBelowProfile(treeLine, Hazy(0x30503c, s, 0.4), Hazy(0x30503c, s, 0.4));
  Rgba deep = Mix(s.sky.top, RgbHex(0x1c2a30), 0.45);
  s.image.FillVerticalGradient(static_cast<int>(s.horizon) + 1, s.height(), Mix(s.sky.horizon, deep, 0.25),
                               deep);
  s.image.FillVerticalGradient(static_cast<int>(s.horizon) + 1, static_cast<int>(s.horizon + 24 * s.scale),
                               WithAlpha(Hazy(0x30503c, s, 0.4), 0.6), WithAlpha(Hazy(0x30503c, s, 0.4), 0));
  for (double y = s.horizon + 6; y < s.height(); y += 7 * s.scale) {
    // Runs from almost 1 at the horizon to 0 at the bottom, so the sun's streaks get shorter and
    // weaker on the way: alpha falls from about 0.45 to 0.1 and the length factor from 1.4 to 0.4.
    double fade = 1.0 - (y - s.horizon) / (s.height() - s.horizon);
    double length = s.rng.Range(10, 70) * s.scale * (0.4 + fade);
    double x = s.sun.x + s.rng.Range(-25, 25) * s.scale;
    s.image.FillCapsule({x - length, y}, {x + length, y}, 2.5 * s.scale,
                        WithAlpha(s.sky.sun, 0.35 * fade + 0.1));
  }
  for (int i = 0; i < 70; ++i) {
    double y = s.rng.Range(s.horizon + 10, s.height()), x = s.rng.Range(0, s.width());
    double length = s.rng.Range(40, 170) * s.scale;
    s.image.FillCapsule({x, y}, {x + length, y}, 1.5 * s.scale, WithAlpha(s.sky.horizon, 0.22));
  }
  for (int i = s.rng.Int(6, 12); i > 0; --i) {
    double y = s.rng.Range(s.horizon + 0.06 * s.height(), s.height() * 0.8);
    double depth = (y - s.horizon) / (s.height() - s.horizon);
    s.image.FillEllipse({s.rng.Range(0.25, 0.75) * s.width(), y}, 70 * depth * s.scale + 10,
                        14 * depth * s.scale + 3, 0, RgbHex(0x4b5a2c));
  }
  // The two banks leave the middle, from 33% to 72% of the width, without reed roots, so the water
  // stays in view.
  PaintReeds(s, -20, 0.33 * s.width(), static_cast<int>(110 * s.scale) + 10);
  PaintReeds(s, 0.72 * s.width(), s.width() + 20.0, static_cast<int>(90 * s.scale) + 10);
}

void PaintLoneTree(Scene& s, const Profile& hill) {
  int x = s.rng.Int(s.width() / 5, s.width() * 4 / 5);
  double ground = hill[x] + 6 * s.scale, size = s.rng.Range(0.8, 1.2) * s.scale;
  Point crown{static_cast<double>(x), ground - 150 * size};
  s.image.FillCapsule({static_cast<double>(x), ground}, crown, 14 * size, RgbHex(0x4a3626));
  std::uint64_t shapeSeed = s.rng.Next();
  for (int pass = 0; pass < 2; ++pass) {
    Rng shape(shapeSeed);
    for (int i = 0; i < 9; ++i) {
      double dx = shape.Range(-70, 70) * size, dy = shape.Range(-60, 30) * size,
             r = shape.Range(35, 55) * size;
      // The second pass repeats the same blobs at 0.6 of the radius, moved up and left, as lighter
      // leaves on the dark crown.
      Point at{crown.x + dx - pass * 10 * size, crown.y + dy - pass * 12 * size};
      s.image.FillCircle(at, r * (pass == 0 ? 1.0 : 0.6),
                         pass == 0 ? RgbHex(0x355f28) : WithAlpha(RgbHex(0x5d8f3e), 0.8));
    }
  }
}

void PaintMeadow(Scene& s) {
  Profile far = Ridge(s, s.horizon, 45 * s.scale, 1.2);
  s.image.FillBelowProfile(far, Hazy(0x6f9a5a, s, 0.55), Hazy(0x5f8a4a, s, 0.45));
  Profile middle = Ridge(s, s.horizon + 0.1 * s.height(), 55 * s.scale, 0.8);
  s.image.FillBelowProfile(middle, Hazy(0x79a84c, s, 0.15), RgbHex(0x5f8c3c));
  PaintLoneTree(s, middle);
  Profile near = Ridge(s, s.height() * 0.76, 45 * s.scale, 0.9);
  s.image.FillBelowProfile(near, RgbHex(0x8fc052), RgbHex(0x5f9234));
  PaintGrass(s, near, static_cast<int>(600 * s.scale), 0x4f7f2a, 0xa5cf68);
  const std::uint32_t petals[] = {0xf7f6ef, 0xf2d13a, 0x9b6bc9, 0xd93a2f};
  for (int i = static_cast<int>(550 * s.scale); i > 0; --i) {
    int x = s.rng.Int(0, s.width());
    // The square root crowds flowers towards the viewer: half of them fall in the lowest 29% of
    // the slope, as sqrt(0.5) is about 0.71.
    double y = near[x] + std::sqrt(s.rng.Unit()) * (s.height() - near[x]);
    double depth = (y - near[x]) / (s.height() - near[x] + 1);
    s.image.FillCircle({static_cast<double>(x), y}, (1.5 + 4 * depth) * s.scale + 0.5,
                       RgbHex(petals[s.rng.Int(0, 4)]));
  }
}

Sky ChooseSky(Rng& rng) {
  // Int excludes its upper bound, so this yields 0, 1 or 2 and the default branch is the evening.
  switch (rng.Int(0, 3)) {
    case 0:  // morning
      return {RgbHex(0x6fa3d6), RgbHex(0xf5dcb8), RgbHex(0xfff0c8)};
    case 1:  // midday
      return {RgbHex(0x3d7fc2), RgbHex(0xc4e2f4), RgbHex(0xfffbe6)};
    default:  // evening
      return {RgbHex(0x3a4d85), RgbHex(0xf3a96b), RgbHex(0xffc27a)};
  }
}

}  // namespace

Image LandscapePainter::Paint(int habitatId, std::uint64_t seed) const {
  Image image(width_, height_, RgbHex(0x000000));
  Rng rng(seed);
  Sky sky = ChooseSky(rng);
  double horizon = height_ * rng.Range(0.52, 0.6);
  Point sun{width_ * rng.Range(0.15, 0.85), horizon * rng.Range(0.25, 0.75)};
  Scene scene{image, rng, width_ / 1600.0, horizon, sky, sun};
  PaintSky(scene);
  PaintClouds(scene);
  switch (habitatId) {
    case kForest:
      PaintForest(scene);
      break;
    case kDunes:
      PaintDunes(scene);
      break;
    case kSwamp:
      PaintSwamp(scene);
      break;
    default:
      PaintMeadow(scene);
      break;
  }
  return image;
}

// Draws one to three birds, each as two rising strokes from a shared centre. Positions come from
// the painter's own size, so the image should have that size too. The centres lie at most 35%
// down, above the horizon, which Paint puts at 52% or lower.
void LandscapePainter::AddDistantBirds(Image& image, std::uint64_t seed) const {
  Rng rng(seed);
  double scale = width_ / 1600.0;
  for (int i = rng.Int(1, 4); i > 0; --i) {
    Point centre{rng.Range(0.05, 0.95) * width_, rng.Range(0.08, 0.35) * height_};
    double span = rng.Range(9, 20) * scale + 2, lift = span * rng.Range(0.3, 0.6);
    Rgba colour = WithAlpha(RgbHex(0x2a2a30), 0.85);
    image.FillCapsule(centre, {centre.x - span, centre.y - lift}, 2.4 * scale + 0.8, colour);
    image.FillCapsule(centre, {centre.x + span, centre.y - lift}, 2.4 * scale + 0.8, colour);
  }
}

}  // namespace glendrow::sample
