/*
 * Builds scenery strokes out of gradients, polygons, capsules and ellipses on an Image. A Profile
 * holds one y per picture column, a smaller y being a higher crest; Ridge and AddSpruceTops only
 * compute it, and FillBelow paints it. Later strokes cover earlier ones. The strokes that vary
 * share one random source, so adding, dropping or reordering a call changes the look of those
 * after it.
 */
#include "SceneryBrush.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace glendrow::art {

using sample::Mix;
using sample::RgbHex;
using sample::WithAlpha;

// The caller's alpha is put back after the mix, so a translucent colour gets darker without
// getting more solid.
Rgba Shade(Rgba colour, double towardsBlack) {
  Rgba shaded = Mix(colour, RgbHex(0x000000), towardsBlack);
  shaded.a = colour.a;
  return shaded;
}

Rgba Tint(Rgba colour, Rgba towards, double amount) {
  Rgba tinted = Mix(colour, towards, amount);
  tinted.a = colour.a;
  return tinted;
}

void SceneryBrush::Sky(const std::vector<std::pair<double, Rgba>>& stops) {
  for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
    image_.FillVerticalGradient(static_cast<int>(stops[i].first), static_cast<int>(stops[i + 1].first),
                                stops[i].second, stops[i + 1].second);
  }
}

Profile SceneryBrush::Ridge(double base, double amplitude, double cycles) {
  Profile profile(width(), base);
  const double tau = 2 * std::numbers::pi;
  for (int octave = 0; octave < 3; ++octave) {
    // The waves run at about 1, 4 and 9 times `cycles` across the picture, with 1, 1/3 and 1/5 of
    // the amplitude. Each lifts the line by 0 up to its own share, so an amplitude of 60 raises
    // the crest at most 92 pixels above `base`.
    double frequency = tau * cycles * (octave + 1) * (octave + 1) * rng_.Range(0.85, 1.2) / width();
    double phase = rng_.Range(0, tau), a = amplitude / (1 + 2 * octave);
    for (int x = 0; x < width(); ++x) profile[x] -= a * (0.5 + 0.5 * std::sin(x * frequency + phase));
  }
  return profile;
}

void SceneryBrush::AddSpruceTops(Profile& profile, double spacing, double minHeight, double maxHeight) {
  // Each tree stands on the ground line, not on the crowns of the trees before it.
  const Profile ground = profile;
  // `spacing` must be above zero, or x0 never moves on. Going one spacing past the right edge lets
  // trees centred outside the picture show their left side.
  for (double x0 = rng_.Range(0, spacing); x0 < width() + spacing; x0 += spacing * rng_.Range(0.5, 1.2)) {
    double height = rng_.Range(minHeight, maxHeight), half = height * rng_.Range(0.18, 0.24);
    int centre = std::clamp(static_cast<int>(x0), 0, width() - 1);
    double apex = ground[centre] - height;
    // A saw-toothed cone: the edge steps out at each tier of branches.
    for (int x = static_cast<int>(x0 - half); x <= static_cast<int>(x0 + half); ++x) {
      if (x < 0 || x >= width()) continue;
      // d is 0 at the trunk and 1 at the edge, and each fifth of it is one tier that ends in a
      // drop of 6% of the height. With height 100 the edge is 11.8 below the apex at d = 0.19 and
      // 18.4 below it at d = 0.2. The minimum keeps whichever is higher, the tree or what stands
      // there already.
      double d = std::abs(x - x0) / half;
      double tier = std::fmod(d * 5, 1.0) * 0.06;
      profile[x] = std::min(profile[x], apex + height * (d * 0.92 - tier));
    }
  }
}

void SceneryBrush::FillBelow(const Profile& profile, Rgba top, Rgba bottomColour, double bottom) {
  for (int x = 0; x < std::min<int>(width(), static_cast<int>(profile.size())); ++x) {
    double y0 = profile[x], span = std::max(1.0, bottom - y0);
    for (int y = std::max(0, static_cast<int>(std::floor(y0))); y < std::min<double>(height(), bottom); ++y) {
      // The crest can fall between pixel rows, so its first row is blended by how much of it is
      // covered: for y0 = 100.25, row 100 gets 0.75 and the rows below get 1.
      image_.Blend(x, y, Mix(top, bottomColour, std::clamp((y - y0) / span, 0.0, 1.0)),
                   std::clamp(y + 1 - y0, 0.0, 1.0));
    }
  }
}

void SceneryBrush::Spruce(Point foot, double height, Rgba colour) {
  Trunk(foot, {foot.x, foot.y - height * 0.3}, height * 0.035, Shade(colour, 0.3));
  const int tiers = 7;
  for (int i = 0; i < tiers; ++i) {
    double t = static_cast<double>(i) / (tiers - 1);
    // Tiers go from the top down, each over the foot of the one above. For height 100 the first
    // apex is 100 above the foot and the last 22 above it, where a tier 26 tall ends 4 below the
    // foot.
    double apex = foot.y - height + t * height * 0.78, tierHeight = height * (0.16 + 0.1 * t);
    double half = height * (0.05 + 0.19 * t) * rng_.Range(0.9, 1.1);
    image_.FillConvexPolygon({{foot.x, apex},
                              {foot.x + half, apex + tierHeight},
                              {foot.x + half * 0.4, apex + tierHeight * 0.9},
                              {foot.x - half * 0.4, apex + tierHeight * 0.9},
                              {foot.x - half, apex + tierHeight}},
                             Tint(colour, RgbHex(0x000000), 0.08 * (1 - t)));
  }
}

// `width` is nominal: the foot is 1.2 times as wide and the top 0.7 times, measured level even
// when the trunk leans.
void SceneryBrush::Trunk(Point foot, Point top, double width, Rgba colour) {
  image_.FillConvexPolygon({{foot.x - width * 0.6, foot.y},
                            {top.x - width * 0.35, top.y},
                            {top.x + width * 0.35, top.y},
                            {foot.x + width * 0.6, foot.y}},
                           colour);
  // A darker side away from the light.
  image_.FillConvexPolygon({{foot.x + width * 0.15, foot.y},
                            {top.x + width * 0.1, top.y},
                            {top.x + width * 0.35, top.y},
                            {foot.x + width * 0.6, foot.y}},
                           WithAlpha(Shade(colour, 0.35), 0.7));
}

void SceneryBrush::BirchTrunk(Point foot, Point top, double width) {
  Trunk(foot, top, width, RgbHex(0xe9e5da));
  for (double t = rng_.Range(0.02, 0.08); t < 1; t += rng_.Range(0.03, 0.09)) {
    Point at{foot.x + (top.x - foot.x) * t, foot.y + (top.y - foot.y) * t};
    double w = width * (1 - 0.4 * t), length = w * rng_.Range(0.25, 0.6);
    double side = rng_.Range(-0.4, 0.4) * w;
    image_.FillEllipse({at.x + side, at.y}, length, w * rng_.Range(0.05, 0.1), rng_.Range(-0.15, 0.15),
                       RgbHex(0x2b2a28));
  }
}

void SceneryBrush::Crown(Point centre, double radius, Rgba dark, Rgba light) {
  // Each pass replays the same random stream, so the lighter discs repeat the dark layout, smaller
  // and shifted up and left, and leave the dark showing at the lower right. The crown takes one
  // number from the brush's source, whatever its disc count.
  std::uint64_t shape = rng_.Next();
  for (int pass = 0; pass < 3; ++pass) {
    sample::Rng blobs(shape);
    Rgba colour = Mix(dark, light, pass / 2.0);
    for (int i = 0; i < 16; ++i) {
      // The square root spreads the centres evenly over the area instead of crowding the middle.
      double angle = blobs.Range(0, 2 * std::numbers::pi), reach = std::sqrt(blobs.Unit()) * radius * 0.75;
      double r = radius * blobs.Range(0.3, 0.45) * (1 - 0.3 * pass);
      Point at{centre.x + std::cos(angle) * reach - pass * radius * 0.08,
               centre.y + std::sin(angle) * reach * 0.8 - pass * radius * 0.1};
      image_.FillCircle(at, r, colour);
    }
  }
}

void SceneryBrush::Branch(Point from, Point to, double width, Rgba colour) {
  const int pieces = 4;
  Point a = from;
  for (int i = 1; i <= pieces; ++i) {
    double t = static_cast<double>(i) / pieces;
    // The sine makes the branch sag: with a width of 26 it hangs nearly 8 lower halfway along and
    // about 1 lower at the end.
    Point b{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t + std::sin(t * 3) * width * 0.3};
    image_.FillCapsule(a, b, width * (1 - 0.55 * t), colour);
    if (i < pieces && rng_.Unit() < 0.7) {
      double side = rng_.Unit() < 0.5 ? -1 : 1, length = std::hypot(to.x - from.x, to.y - from.y) * 0.18;
      image_.FillCapsule(b, {b.x + (to.x - from.x) * 0.12, b.y + side * length}, width * 0.3, colour);
    }
    a = b;
  }
}

void SceneryBrush::GrassTuft(Point base, double height, int blades, Rgba dark, Rgba light) {
  for (int i = 0; i < blades; ++i) {
    double lean = rng_.Range(-0.7, 0.7), length = height * rng_.Range(0.55, 1.0);
    double bend = lean * 0.6 + rng_.Range(-0.15, 0.15);
    Point mid{base.x + std::sin(lean * 0.6) * length * 0.5, base.y - std::cos(lean * 0.6) * length * 0.5};
    // Angles are radians from upright. The two halves add up to at most 95% of `height`.
    Point tip{mid.x + std::sin(bend + lean * 0.5) * length * 0.5,
              mid.y - std::cos(bend + lean) * length * 0.45};
    Rgba colour = Mix(dark, light, rng_.Unit());
    double w = std::max(1.5, height * 0.035);
    image_.FillCapsule(base, mid, w, colour);
    image_.FillCapsule(mid, tip, w * 0.6, colour);
  }
}

Point SceneryBrush::Reed(Point base, double height, Rgba stem, bool cattail) {
  double lean = rng_.Range(-0.08, 0.08) * height;
  Point tip{base.x + lean, base.y - height};
  double w = std::max(2.0, height * 0.012);
  image_.FillCapsule(base, tip, w, stem);
  // One long leaf curving away from the stem.
  double side = rng_.Unit() < 0.5 ? -1 : 1;
  Point leafMid{base.x + side * height * 0.08, base.y - height * 0.45};
  image_.FillCapsule({base.x, base.y - height * 0.15}, leafMid, w * 1.6, Shade(stem, 0.1));
  image_.FillCapsule(leafMid, {leafMid.x + side * height * 0.12, leafMid.y - height * 0.12}, w,
                     Shade(stem, 0.1));
  if (cattail) {
    // Both ends take the same fraction of lean and height, which keeps the head on the stem: at
    // height 1000 it spans 780 to 930 above the base.
    Point headTop{base.x + lean * 0.93, base.y - height * 0.93};
    Point headBottom{base.x + lean * 0.78, base.y - height * 0.78};
    image_.FillCapsule(headTop, headBottom, w * 4.5, RgbHex(0x5b3a22));
  } else {
    // A feathery plume, as common reed carries.
    for (int i = 0; i < 6; ++i) {
      Point at{tip.x + rng_.Range(-1, 1) * w * 2, tip.y + rng_.Range(0, 1) * height * 0.08};
      image_.FillEllipse(at, w * 2.2, height * 0.045, rng_.Range(-0.5, 0.5),
                         WithAlpha(RgbHex(0xb89a6a), 0.7));
    }
  }
  return tip;
}

void SceneryBrush::Post(Point foot, double height, double width, Rgba colour) {
  double half = width / 2, top = foot.y - height;
  // The top slopes, its left corner 0.15 of the width lower than the right, so its middle lies
  // 0.075 of the width under `top`.
  image_.FillConvexPolygon({{foot.x - half, foot.y},
                            {foot.x - half, top + width * 0.15},
                            {foot.x + half, top},
                            {foot.x + half, foot.y}},
                           colour);
  image_.FillConvexPolygon({{foot.x + half * 0.3, foot.y},
                            {foot.x + half * 0.3, top + width * 0.05},
                            {foot.x + half, top},
                            {foot.x + half, foot.y}},
                           WithAlpha(Shade(colour, 0.4), 0.8));
  for (int i = 0; i < 3; ++i) {
    double x = foot.x + rng_.Range(-0.8, 0.2) * half;
    image_.FillCapsule({x, top + height * rng_.Range(0.1, 0.3)}, {x, foot.y - height * rng_.Range(0, 0.2)},
                       std::max(1.0, width * 0.04), WithAlpha(Shade(colour, 0.5), 0.6));
  }
}

void SceneryBrush::Cloud(Point centre, double halfWidth, Rgba colour) {
  for (int p = 0; p < 10; ++p) {
    double dx = rng_.Range(-1, 1) * halfWidth;
    double r = halfWidth * rng_.Range(0.25, 0.45) * (1 - std::abs(dx) / (halfWidth * 2.1));
    image_.FillEllipse({centre.x + dx, centre.y + rng_.Range(-1, 0.4) * r}, r * 1.5, r, 0, colour);
  }
}

void SceneryBrush::FlyingBird(Point centre, double span, Rgba colour) {
  // `span` is the reach of one wing, so the bird measures twice that from tip to tip. Both wings
  // share one lift, and for this range the tips hang below the elbows.
  double lift = rng_.Range(0.1, 0.45), w = std::max(2.0, span * 0.09);
  for (double side : {-1.0, 1.0}) {
    Point elbow{centre.x + side * span * 0.45, centre.y - span * lift};
    Point tip{centre.x + side * span, centre.y - span * (lift * 0.5) + span * 0.1};
    image_.FillCapsule(centre, elbow, w, colour);
    image_.FillCapsule(elbow, tip, w * 0.6, colour);
  }
  image_.FillEllipse(centre, span * 0.16, span * 0.06, 0, colour);
}

void SceneryBrush::Ripples(double top, double bottom, int count, Rgba colour, double maxAlpha) {
  for (int i = 0; i < count; ++i) {
    // depth is 0 at the far edge and 1 at the near one, so close streaks are longer, thicker and
    // stronger: at a width of 1080, 8 to 48 long at the top and 28 to 168 at the bottom.
    double y = rng_.Range(top, bottom), depth = (y - top) / std::max(1.0, bottom - top);
    double x = rng_.Range(-0.05, 1.05) * width(),
           length = rng_.Range(20, 120) * (0.4 + depth) * width() / 1080;
    image_.FillCapsule({x, y}, {x + length, y}, 1.5 + 2.5 * depth,
                       WithAlpha(colour, maxAlpha * (0.4 + 0.6 * depth)));
  }
}

}  // namespace glendrow::art
