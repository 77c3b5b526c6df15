// The dunes: the Baltic under a summer sky, a beach with driftwood and sand dunes held by marram
// grass, a sand fence and mountain pines; fence posts, a pine branch, the driftwood, a marram tuft
// and an old beacon pole give the hiding spots.

#include <algorithm>

#include "HabitatFrame.h"
#include "HabitatPainter.h"

namespace glendrow::art {

namespace {

using sample::Mix;
using sample::RgbHex;
using sample::WithAlpha;

const Rgba kWood = RgbHex(0x7a6550), kMarramDark = RgbHex(0x6f7a3e), kMarramLight = RgbHex(0xc4c07a);

// Paints from the horizon at 1000 downwards in bands that join up: sky, sea, then a strip of surf.
// Clouds, waves and the later painters draw from the brush's one random generator, so adding or
// removing a draw here changes what the later steps get.
void PaintSkyAndSea(SceneryBrush& brush, const HabitatFrame& f) {
  brush.Sky({{0, RgbHex(0x3f86c4)}, {f.Y(1000), RgbHex(0xcfe6f2)}});
  brush.image().AddGlow(f(1800, 300), f.L(700), RgbHex(0xfffbe0), 0.6);
  brush.image().FillCircle(f(1800, 300), f.L(70), RgbHex(0xfffdf0));
  for (int c = 0; c < 5; ++c) {
    brush.Cloud(f(brush.rng().Range(100, 2300), brush.rng().Range(150, 800)), f.L(200),
                WithAlpha(RgbHex(0xffffff), 0.85));
  }
  // The offsets alternate, so the birds fly in a zigzag at 500, 620, 500 and 620 on the sheet.
  for (int i = 0; i < 4; ++i)
    brush.FlyingBird(f(500 + i * 330, 500 + (i % 2) * 120), f.L(60), RgbHex(0x3a4450));
  brush.image().FillVerticalGradient(int(f.Y(1000)), int(f.Y(1260)), RgbHex(0x2c6f9c), RgbHex(0x5aa7c2));
  for (int i = 0; i < 70; ++i) {  // wave crests
    double y = brush.rng().Range(f.Y(1010), f.Y(1250)), x = brush.rng().Range(0, brush.width());
    brush.image().FillCapsule({x, y}, {x + f.L(brush.rng().Range(40, 200)), y}, f.L(5),
                              WithAlpha(RgbHex(0xffffff), 0.55));
  }
  // The strip starts 10 units above the sea's lower end, so no gap opens between them, and it ends
  // in the colour with which PaintBeach starts at 1290.
  brush.image().FillVerticalGradient(int(f.Y(1250)), int(f.Y(1290)), RgbHex(0xf4f6f2), RgbHex(0xd3bd92));
}

void PaintBeach(SceneryBrush& brush, HabitatFrame& f) {
  brush.image().FillVerticalGradient(int(f.Y(1290)), int(f.Y(1900)), RgbHex(0xd3bd92), RgbHex(0xecdcb4));
  brush.image().FillCapsule(f(1050, 1420), f(1420, 1390), f.L(40), RgbHex(0x9b8f80));
  brush.image().FillCapsule(f(1060, 1415), f(1410, 1385), f.L(14), WithAlpha(RgbHex(0xd8d0c2), 0.8));
  brush.image().FillCapsule(f(1380, 1392), f(1460, 1330), f.L(16), RgbHex(0x9b8f80));
  // At x 1240 the log's centre line is at about 1405. The spot lies 20 higher, half of the 40
  // passed for the log, so it must move if the log does.
  f.Spot("driftwood", 1240, 1385);
}

// Goes from the farthest ridge to the nearest, at 1660, 2130 and 2600 on the sheet. Each fill runs
// to the bottom of the picture and covers what the layer before left there, so the order of the
// layers matters.
void PaintDuneRidges(SceneryBrush& brush, const HabitatFrame& f) {
  const Rgba tops[] = {RgbHex(0xf0dfb8), RgbHex(0xe8cf9c), RgbHex(0xe2c18a)};
  const Rgba feet[] = {RgbHex(0xd8bf90), RgbHex(0xcaa672), RgbHex(0xbf965e)};
  for (int layer = 0; layer < 3; ++layer) {
    Profile ridge = brush.Ridge(f.Y(1660 + layer * 470), f.L(180 + layer * 20), 0.6 + 0.2 * layer);
    brush.FillBelow(ridge, tops[layer], feet[layer], brush.height());
    for (int i = 0; i < 40; ++i) {  // wind ripples in the sand
      double x = brush.rng().Range(0, brush.width());
      // A profile holds one height per pixel column. The clamp keeps the index within it even when
      // x falls on the right edge.
      double y = ridge[std::clamp(int(x), 0, brush.width() - 1)] + brush.rng().Range(f.L(40), f.L(400));
      brush.image().FillCapsule({x, y}, {x + f.L(brush.rng().Range(80, 240)), y + f.L(10)}, f.L(4),
                                WithAlpha(Shade(feet[layer], 0.15), 0.5));
    }
    for (int i = 0; i < 45 + layer * 20; ++i) {
      double x = brush.rng().Range(0, brush.width());
      double y = ridge[std::clamp(int(x), 0, brush.width() - 1)] + brush.rng().Range(0.0, f.L(450));
      // Nearer layers get larger tufts, by factors of 1, 1.4 and 1.8, and more of them: 45, 65 and
      // 85.
      brush.GrassTuft({x, y}, f.L(brush.rng().Range(70, 150) * (1 + layer * 0.4)), 12, kMarramDark,
                      kMarramLight);
    }
  }
}

void PaintSandFence(SceneryBrush& brush, HabitatFrame& f) {
  Point previous{};
  for (int i = 0; i < 9; ++i) {
    Point foot = f(250 + i * 150, 2300 + i * 28);
    brush.Post(foot, f.L(200), f.L(34), kWood);
    // Rails join a post to the one before it, so the first post has none.
    if (i > 0) {
      for (double h : {60.0, 130.0}) {
        brush.image().FillCapsule({previous.x, previous.y - f.L(h)}, {foot.x, foot.y - f.L(h)}, f.L(9),
                                  RgbHex(0x8c7660));
      }
    }
    previous = foot;
  }
  // The top of the second and the seventh post, where the upper edge is.
  f.Spot("fence post", 400, 2128 - 2);
  // For i = 6 the foot is at x 1150 and y 2300 + 168 = 2468, and the post is 200 high, so its top
  // is at 2268. f.L scales by the width alone, so these sums fit a picture with the sheet's 3 to 4
  // proportions.
  f.Spot("fence post", 1150, 2268 - 2);
}

void PaintPineAndBeacon(SceneryBrush& brush, HabitatFrame& f) {
  brush.Trunk(f(1900, 1980), f(1880, 1700), f.L(50), RgbHex(0x5a4030));
  brush.Branch(f(1885, 1760), f(2150, 1700), f.L(22), RgbHex(0x5a4030));
  for (int i = 0; i < 6; ++i) {
    brush.image().FillEllipse(f(1760 + i * 50, 1640 - (i % 3) * 40), f.L(120), f.L(70), 0, RgbHex(0x2e5230));
  }
  brush.image().FillEllipse(f(2170, 1690), f.L(60), f.L(36), 0, RgbHex(0x3c6a3a));
  // The branch's centre line is at about 1716 here. Taking off half of its 22 gives 1705, the
  // upper edge.
  f.Spot("pine branch", 2080, 1705);

  brush.Post(f(2120, 2640), f.L(460), f.L(46), RgbHex(0x6e5c4a));
  brush.image().FillConvexPolygon({f(2098, 2190), f(2160, 2190), f(2150, 2240), f(2095, 2240)},
                                  RgbHex(0xb83a2a));
  // The pole's foot at 2640 less its height of 460 gives 2180, and the spot sits 2 above that, as
  // on the fence posts.
  f.Spot("beacon pole", 2120, 2178);

  brush.GrassTuft(f(520, 2900), f.L(300), 30, kMarramDark, kMarramLight);
  // The tuft is 300 high from 2900, and the spot is 240 up, a little below the tips.
  f.Spot("marram grass", 520, 2660);
}

}  // namespace

// The steps run from back to front, and the spots are listed in the order they are painted. brush
// draws into picture, so it must not be used once picture has been moved out. The empty foreground
// has to agree with the false for "dunes" in HabitatKinds().
HabitatArt PaintDunesHabitat(int width, int height) {
  Image picture(width, height, RgbHex(0x000000));
  SceneryBrush brush(picture, 0xd0e5);
  HabitatFrame f(width, height);
  PaintSkyAndSea(brush, f);
  PaintBeach(brush, f);
  PaintDuneRidges(brush, f);
  PaintSandFence(brush, f);
  PaintPineAndBeacon(brush, f);
  return {std::move(picture), f.TakeSpots(), std::nullopt};
}

}  // namespace glendrow::art
