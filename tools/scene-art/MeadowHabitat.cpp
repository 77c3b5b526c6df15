// The meadow: rolling hay meadows in flower under a summer sky, a lone oak, a wooden fence, a
// haystack and a hawthorn bush; the oak's branch, two fence posts, the haystack's top, the bush
// and a tall thistle give the hiding spots.

#include <cmath>
#include <numbers>

#include "HabitatFrame.h"
#include "HabitatPainter.h"

namespace glendrow::art {

namespace {

using sample::Mix;
using sample::RgbHex;
using sample::WithAlpha;

const Rgba kWood = RgbHex(0x7d6246), kGrassDark = RgbHex(0x4f7f2a), kGrassLight = RgbHex(0xb4d872);

// Paints from far to near: sky, far hill, hedgerow, then three meadow hills at 1550, 2050 and
// 2550. Each hill is filled to the bottom of the picture, so a nearer one covers the one behind
// and the order must stay.
void PaintSkyAndHills(SceneryBrush& brush, const HabitatFrame& f) {
  brush.Sky({{0, RgbHex(0x4b8fd0)}, {f.Y(1300), RgbHex(0xd8ecf4)}});
  for (int c = 0; c < 6; ++c) {
    brush.Cloud(f(brush.rng().Range(0, 2400), brush.rng().Range(150, 1000)), f.L(220),
                WithAlpha(RgbHex(0xffffff), 0.9));
  }
  brush.FlyingBird(f(700, 700), f.L(40), RgbHex(0x4a4038));
  Profile far = brush.Ridge(f.Y(1300), f.L(120), 0.9);
  brush.FillBelow(far, RgbHex(0x8fb389), RgbHex(0x7fa379), brush.height());
  // A hedgerow of round trees along the far hill.
  for (double x = 0; x < brush.width(); x += f.L(brush.rng().Range(40, 110))) {
    // The centre sits 0.6 r above the ridge, so a tree of radius 50 sinks 20 below the skyline and
    // does not seem to float.
    double r = f.L(brush.rng().Range(30, 70));
    brush.image().FillCircle({x, far[std::min(int(x), brush.width() - 1)] - r * 0.6}, r, RgbHex(0x5f8a5c));
  }
  const Rgba tops[] = {RgbHex(0x8cbf56), RgbHex(0x79b04a), RgbHex(0x6aa23e)};
  for (int layer = 0; layer < 3; ++layer) {
    Profile hill = brush.Ridge(f.Y(1550 + layer * 500), f.L(160 - layer * 30), 0.7 + 0.2 * layer);
    brush.FillBelow(hill, tops[layer], Shade(tops[layer], 0.25), brush.height());
  }
}

void PaintFlowersAndGrass(SceneryBrush& brush, const HabitatFrame& f) {
  const std::uint32_t petals[] = {0xf7f6ef, 0xf2d13a, 0x9b6bc9, 0xd93a2f, 0x5a7fd8};
  for (int i = 0; i < 300; ++i) {
    Point at = f(brush.rng().Range(0, 2400), brush.rng().Range(1500, 3250));
    // Tufts grow towards the viewer: about 116 units at sheet height 1500 and 182 at 3250.
    brush.GrassTuft(at, f.L(60 + at.y / brush.height() * 120), 8, kGrassDark, kGrassLight);
  }
  for (int i = 0; i < 1400; ++i) {
    // The square root crowds the flowers towards the bottom. A draw of 0.25 becomes 0.5 and lands
    // at 2375, so only about a quarter of the flowers lie in the upper half of the band.
    Point at = f(brush.rng().Range(0, 2400), 1500 + std::sqrt(brush.rng().Unit()) * 1750);
    // The radius grows from about 3.2 units at 1500 to 8.7 at 3250. The floor of 1.5 pixels below
    // keeps far flowers visible in small pictures: at quarter scale 3.2 units would be only 0.8
    // pixels.
    double r = f.L(3 + 10 * (at.y / brush.height() - 0.45));
    brush.image().FillCircle(at, std::max(1.5, r), RgbHex(petals[brush.rng().Int(0, 5)]));
  }
}

void PaintOak(SceneryBrush& brush, HabitatFrame& f) {
  // The shadow goes first, so that the trunk stands on it.
  brush.image().FillEllipse(f(1720, 1960), f.L(420), f.L(60), 0, WithAlpha(RgbHex(0x2f5a24), 0.5));
  brush.Trunk(f(1720, 1980), f(1710, 1300), f.L(130), RgbHex(0x4f3e2e));
  brush.Branch(f(1710, 1480), f(1320, 1380), f.L(40), RgbHex(0x4f3e2e));
  brush.Branch(f(1715, 1380), f(2080, 1250), f.L(36), RgbHex(0x4f3e2e));
  brush.Crown(f(1720, 1050), f.L(430), RgbHex(0x28521f), RgbHex(0x86b84e));
  brush.Crown(f(1330, 1290), f.L(110), RgbHex(0x28521f), RgbHex(0x86b84e));
  // The branch's centre line is at about 1406 here, and the spot is 14 above it, outside the small
  // crown of radius 110 at the branch's end.
  f.Spot("oak branch", 1420, 1392);
}

void PaintFence(SceneryBrush& brush, HabitatFrame& f) {
  Point previous{};
  for (int i = 0; i < 8; ++i) {
    Point foot = f(120 + i * 190, 2520 - i * 45);
    brush.Post(foot, f.L(260), f.L(38), kWood);
    if (i > 0) {
      for (double h : {90.0, 190.0}) {
        brush.image().FillCapsule({previous.x, previous.y - f.L(h)}, {foot.x, foot.y - f.L(h)}, f.L(16),
                                  kWood);
      }
    }
    previous = foot;
  }
  // Second post, i = 1: foot at 2520 - 45 = 2475, less the height of 260, gives a top of 2215, and
  // the feet rest 2 units below it. The other spot is the sixth post, i = 5, with its foot at
  // 2295. Both need new numbers if the fence's layout changes.
  f.Spot("fence post", 310, 2475 - 260 + 2);
  f.Spot("fence post", 1070, 2295 - 260 + 2);
}

// The upper half of an ellipse standing on `foot`.
void Dome(SceneryBrush& brush, Point foot, double halfWidth, double height, Rgba colour) {
  std::vector<Point> outline;
  // The 25 points run from the left end over the top, reached at i = 12, to the right end. The
  // straight line that closes the outline is the base, so the shape stays convex, as the fill
  // needs.
  for (int i = 0; i <= 24; ++i) {
    double angle = std::numbers::pi * i / 24;
    outline.push_back({foot.x - std::cos(angle) * halfWidth, foot.y - std::sin(angle) * height});
  }
  brush.image().FillConvexPolygon(outline, colour);
}

void PaintHaystackAndBush(SceneryBrush& brush, HabitatFrame& f) {
  // A traditional haystack round a pole, the pole's tip showing above it.
  brush.Post(f(650, 1960), f.L(520), f.L(18), RgbHex(0x6a5038));
  // Painted after the pole, which rises to 1440 while the dome ends at 1600, so 160 units of pole
  // stay in view. The second, paler dome is narrower and set 25 to the left, which gives the stack
  // a lit side.
  Dome(brush, f(650, 1960), f.L(240), f.L(360), RgbHex(0xc9a24e));
  Dome(brush, f(625, 1960), f.L(160), f.L(320), WithAlpha(RgbHex(0xe0be68), 0.7));
  for (int i = 0; i < 40; ++i) {
    Point from = f(650 + brush.rng().Range(-170, 170), 1780 + brush.rng().Range(-100, 150));
    brush.image().FillCapsule(from, {from.x + f.L(brush.rng().Range(-30, 30)), from.y + f.L(60)}, f.L(4),
                              WithAlpha(RgbHex(0x9a7a34), 0.7));
  }
  // The dome's top is at 1960 - 360 = 1600, and the spot is 2 units below it.
  f.Spot("haystack", 650, 1602);

  brush.Crown(f(2120, 2760), f.L(230), RgbHex(0x2a4f22), RgbHex(0x6f9e44));
  for (int i = 0; i < 14; ++i) {  // hawthorn blossom
    Point at = f(2120 + brush.rng().Range(-180, 180), 2760 + brush.rng().Range(-170, 120));
    brush.image().FillCircle(at, f.L(12), RgbHex(0xfbf6f0));
  }
  // The crown's nominal top is 2760 - 230 = 2530. The spot is 30 lower, so the feet are among the
  // leaves.
  f.Spot("bush", 2120, 2560);

  Point base = f(1000, 3150), tip = f(1010, 2720);
  brush.image().FillCapsule(base, tip, f.L(12), RgbHex(0x5d7a3a));
  brush.image().FillEllipse({tip.x, tip.y + f.L(20)}, f.L(30), f.L(36), 0, RgbHex(0x6a8a3a));
  brush.image().FillEllipse({tip.x, tip.y - f.L(14)}, f.L(34), f.L(24), 0, RgbHex(0xa04cb0));
  // tip is already in pixels, so SpotAt is used; Spot would scale it a second time. The flower
  // head ends 14 + 24 = 38 units above tip, and the spot is 2 below that.
  f.SpotAt("thistle", {tip.x, tip.y - f.L(36)});
}

}  // namespace

// The order sets what overlaps what: grass and flowers come after the oak and grow over its foot,
// while the haystack, bush and fence come later and stay clear of them. The spots follow the same
// order, so the fence posts are last. The empty foreground matches the false for "meadow" in
// HabitatKinds().
HabitatArt PaintMeadowHabitat(int width, int height) {
  Image picture(width, height, RgbHex(0x000000));
  SceneryBrush brush(picture, 0x3ead);
  HabitatFrame f(width, height);
  PaintSkyAndHills(brush, f);
  PaintOak(brush, f);
  PaintFlowersAndGrass(brush, f);
  PaintHaystackAndBush(brush, f);
  PaintFence(brush, f);
  return {std::move(picture), f.TakeSpots(), std::nullopt};
}

}  // namespace glendrow::art
