// The swamp: a misty raised bog of dark water, sedge hummocks, lily pads, reed beds and a dead
// birch, crossed by a boardwalk; reeds, a cattail, the snag's branch, a hummock, a boardwalk post
// and a floating log give the hiding spots. The foreground layer holds reeds close in front.

#include "HabitatFrame.h"
#include "HabitatPainter.h"

namespace glendrow::art {

namespace {

using sample::Mix;
using sample::RgbHex;
using sample::WithAlpha;

const Rgba kReed = RgbHex(0x8a8a4a), kSedgeDark = RgbHex(0x4a5a2a), kSedgeLight = RgbHex(0xa8a860);
const Rgba kPlank = RgbHex(0x7a6248);

void PaintMistAndWater(SceneryBrush& brush, const HabitatFrame& f) {
  brush.Sky({{0, RgbHex(0xb9c6c0)}, {f.Y(1175), RgbHex(0xe6e6d8)}});
  brush.image().AddGlow(f(700, 500), f.L(500), RgbHex(0xfff6dc), 0.5);
  // The layers overlap so that no seam shows: the sky runs to 1175, the trees stand at 1160 and
  // are filled to 1170, and the water, painted afterwards, starts at 1160 again.
  Profile trees(brush.width(), f.Y(1160));
  brush.AddSpruceTops(trees, f.L(50), f.L(60), f.L(180));
  brush.FillBelow(trees, RgbHex(0x8d9c90), RgbHex(0x7d8c80), f.Y(1170));
  brush.image().FillVerticalGradient(int(f.Y(1160)), brush.height(), RgbHex(0x6f7c70), RgbHex(0x1d2a24));
  brush.Ripples(f.Y(1170), brush.height(), 160, RgbHex(0xdfe4d6), 0.25);
  for (int i = 0; i < 8; ++i) {  // mist lying on the water
    Point at = f(brush.rng().Range(0, 2400), brush.rng().Range(1150, 2000));
    brush.image().FillEllipse(at, f.L(brush.rng().Range(400, 800)), f.L(brush.rng().Range(30, 70)), 0,
                              WithAlpha(RgbHex(0xeef0e6), 0.18));
  }
}

void PaintLilyPads(SceneryBrush& brush, const HabitatFrame& f) {
  for (int i = 0; i < 40; ++i) {
    Point at = f(brush.rng().Range(0, 2400), brush.rng().Range(1700, 3150));
    // Pads grow towards the viewer: the factor is 0.8 halfway down the picture and 1.3 at its
    // foot.
    double r = f.L(brush.rng().Range(25, 55)) * (at.y / brush.height() + 0.3);
    brush.image().FillEllipse(at, r, r * 0.4, 0, RgbHex(0x4f7a34));
    brush.image().FillConvexPolygon({at, {at.x + r, at.y - r * 0.15}, {at.x + r, at.y + r * 0.15}},
                                    RgbHex(0x2d3a30));
    if (i % 6 == 0) brush.image().FillCircle({at.x - r * 0.3, at.y - r * 0.2}, r * 0.3, RgbHex(0xf6f2ea));
  }
}

void PaintHummocks(SceneryBrush& brush, HabitatFrame& f) {
  const Point hummocks[] = {{500, 1700}, {1100, 1600}, {2100, 2050}, {900, 2450}, {1800, 2900}};
  for (const Point& h : hummocks) {
    Point at = f(h.x, h.y);
    // Nearer mounds are larger: the factor on the base size of 110 is 0.8 for the one at 1600 and
    // 1.45 for the one at 2900.
    double r = f.L(110) * (h.y / 2000);
    brush.image().FillEllipse(at, r * 1.6, r * 0.55, 0, RgbHex(0x5a5a30));
    brush.GrassTuft({at.x, at.y - r * 0.2}, r * 2.4, 40, kSedgeDark, kSedgeLight);
  }
  // Belongs to the fourth mound, at 900, 2450, and has to move with it.
  f.Spot("hummock", 900, 2405);
}

void PaintReedBeds(SceneryBrush& brush, HabitatFrame& f) {
  for (int i = 0; i < 90; ++i) {
    bool left = i % 2 == 0;
    Point base =
        f(left ? brush.rng().Range(-50, 650) : brush.rng().Range(1900, 2450), brush.rng().Range(2600, 3250));
    brush.Reed(base, f.L(brush.rng().Range(400, 800)), Mix(kReed, RgbHex(0xc4a868), brush.rng().Unit()),
               brush.rng().Unit() < 0.15);
  }
  // Two stems taller than the bed, for a bird to cling to.
  Point base = f(300, 3050), tip = brush.Reed(base, f.L(1000), kReed, false);
  // The stem is straight, so 85% of the way from base to tip lies on it however far this reed
  // happens to lean. That is why Reed's returned tip is used and not a fixed position.
  f.SpotAt("reeds", {base.x + (tip.x - base.x) * 0.85, base.y + (tip.y - base.y) * 0.85});
  // The head starts at 78% of the stem, so the spot at 76% depends on the fractions in Reed.
  base = f(2150, 3000), tip = brush.Reed(base, f.L(900), RgbHex(0x7a7a3e), true);
  // Just under the cattail's head.
  f.SpotAt("cattail", {base.x + (tip.x - base.x) * 0.76, base.y + (tip.y - base.y) * 0.76});
}

void PaintSnag(SceneryBrush& brush, HabitatFrame& f) {
  brush.BirchTrunk(f(1700, 2250), f(1740, 900), f.L(80));
  brush.image().FillConvexPolygon({f(1700, 900), f(1780, 900), f(1760, 860), f(1735, 880), f(1715, 850)},
                                  RgbHex(0xe9e5da));
  brush.Branch(f(1720, 1500), f(1420, 1380), f.L(26), RgbHex(0x8f8a80));
  brush.Branch(f(1735, 1150), f(1980, 1060), f.L(22), RgbHex(0x8f8a80));
  // Its broken reflection in the still water.
  for (double y = 2260; y < 2900; y += 26) {
    // Dashes of 14 every 26 let water show between them, and they narrow from 70 to 40 as they
    // fade out by 2900.
    double fade = 1 - (y - 2260) / 640, shift = brush.rng().Range(-8, 8);
    brush.image().FillCapsule(f(1690 + shift, y), f(1690 + shift, y + 14), f.L(70 - 30 * (1 - fade)),
                              WithAlpha(RgbHex(0xe9e5da), 0.22 * fade));
  }
  // Painted after both, this mound hides the join between the trunk's foot at 2250 and the
  // reflection's start at 2260.
  brush.image().FillEllipse(f(1700, 2250), f.L(120), f.L(28), 0, RgbHex(0x4a5230));
  // The branch's straight line passes 1500 at a height of 1412, so the spot sits just above it.
  f.Spot("dead branch", 1500, 1398);
}

void PaintBoardwalkAndLog(SceneryBrush& brush, HabitatFrame& f) {
  // Planks laid across two rails, narrowing as the walk heads into the bog.
  for (int i = 0; i < 22; ++i) {
    // From the first plank to the last, y goes from 3200 to 2200, the half width from 260 to 90
    // and the depth from 40 to 14. Dividing by 21 makes the last of the 22 planks land exactly on
    // t = 1.
    double t = i / 21.0, y = 3200 - t * 1000, half = 260 - t * 170, x = 900 + t * 350, depth = 40 - t * 26;
    brush.image().FillConvexPolygon(
        {f(x - half, y), f(x + half, y), f(x + half, y - depth), f(x - half, y - depth)},
        Mix(kPlank, RgbHex(0x9e8666), (i % 3) / 3.0));
  }
  brush.Post(f(705, 3140), f.L(260), f.L(40), RgbHex(0x5e4a36));
  // The middle of the post's sloping top: 3140 - 260 + 0.075 * 40 = 2883. Changing the post's
  // height or width moves it.
  f.Spot("boardwalk post", 705, 2883);
  brush.image().FillCapsule(f(1150, 1900), f(1550, 1930), f.L(60), RgbHex(0x5a4634));
  brush.image().FillCapsule(f(1160, 1888), f(1540, 1918), f.L(18), WithAlpha(RgbHex(0x8a7458), 0.8));
  brush.Ripples(f.Y(1930), f.Y(1970), 5, RgbHex(0xdfe4d6), 0.5);
  // The log's middle line is at 1915 here and half its thickness of 60 brings its upper side to
  // 1885.
  f.Spot("log", 1350, 1885);
}

// Tall reeds close in front at both sides and sedge along the foot, on transparency.
Image PaintForeground(int width, int height, const HabitatFrame& f) {
  Image layer(width, height);
  // A brush and seed of its own, so changes to the main picture leave this layer as it is.
  SceneryBrush brush(layer, 0x5e5b);
  for (int i = 0; i < 70; ++i) {
    // The feet stand at 3260, below the picture's edge at 3200, and the middle is left free so the
    // scene stays in view.
    Point base = f(i % 2 == 0 ? brush.rng().Range(-80, 380) : brush.rng().Range(2020, 2480), 3260);
    brush.Reed(base, f.L(brush.rng().Range(900, 1500)),
               Mix(RgbHex(0x5d6030), RgbHex(0x9a8a50), brush.rng().Unit()), brush.rng().Unit() < 0.2);
  }
  for (int i = 0; i < 30; ++i) {
    brush.GrassTuft(f(brush.rng().Range(0, 2400), 3240), f.L(brush.rng().Range(180, 300)), 16,
                    RgbHex(0x3a4a22), RgbHex(0x8a9a50));
  }
  return layer;
}

}  // namespace

HabitatArt PaintSwampHabitat(int width, int height) {
  Image picture(width, height, RgbHex(0x000000));
  SceneryBrush brush(picture, 0x5e5a);
  HabitatFrame f(width, height);
  // Back to front, with the reed beds nearest. Some of these steps also record hiding spots in f,
  // so leaving one out loses its spots too.
  PaintMistAndWater(brush, f);
  PaintLilyPads(brush, f);
  PaintSnag(brush, f);
  PaintHummocks(brush, f);
  PaintBoardwalkAndLog(brush, f);
  PaintReedBeds(brush, f);
  // The braces evaluate from left to right: the spots are taken before the foreground is painted,
  // which is fine as that layer adds none and does not touch the moved picture.
  return {std::move(picture), f.TakeSpots(), PaintForeground(width, height, f)};
}

}  // namespace glendrow::art
