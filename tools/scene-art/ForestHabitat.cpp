// The forest: light falling through rows of spruces onto a mossy floor, with a pine, a birch and
// an old oak in front whose branches, a stump, a fallen log and a bush give the hiding spots.
// The foreground layer holds ferns and an overhanging bough.

#include <cmath>

#include "HabitatFrame.h"
#include "HabitatPainter.h"

namespace glendrow::art {

namespace {

using sample::Mix;
using sample::RgbHex;
using sample::WithAlpha;

const Rgba kBark = RgbHex(0x6b4a33), kPineBark = RgbHex(0x9a5f3c), kOakBark = RgbHex(0x4c3d30);
const Rgba kLeafDark = RgbHex(0x1d4a26), kLeafLight = RgbHex(0x6fa84a);

// Builds depth by painting over: sky and glow, three spruce rows from pale to dark, thin trunks,
// then the sun shafts over them. PaintFloor has to follow, since its ground, at about 2420, covers
// the lower ends of the rows and trunks.
void PaintLightAndRows(SceneryBrush& brush, const HabitatFrame& f) {
  brush.Sky({{0, RgbHex(0xd9ecd9)}, {f.Y(900), RgbHex(0xeef3d6)}, {f.Y(2300), RgbHex(0xb9d3a8)}});
  brush.image().AddGlow(f(500, 250), f.L(1300), RgbHex(0xfff4c0), 0.5);
  const Rgba rows[] = {RgbHex(0x9fc2ab), RgbHex(0x6f9a7c), RgbHex(0x426f52)};
  for (int row = 0; row < 3; ++row) {
    Profile line(brush.width(), f.Y(1250 + row * 250));
    brush.AddSpruceTops(line, f.L(60 + row * 40), f.L(300 + row * 150), f.L(600 + row * 250));
    brush.FillBelow(line, rows[row], Shade(rows[row], 0.1), f.Y(2500));
  }
  // Trunks deeper in the wood, paler with the distance, fading up into the haze of the rows.
  for (int i = 0; i < 16; ++i) {
    double x = brush.rng().Range(0, 2400), width = brush.rng().Range(22, 56),
           lean = brush.rng().Range(-15, 15);
    // The mix amount depends on the trunk's width: 0.64 at 22 units and 0.47 at 56, so thin and
    // thick trunks differ in tone as well as size.
    Rgba bark = Mix(RgbHex(0x5a4a3a), rows[2], 0.75 - width / 200);
    const int pieces = 6;
    for (int k = 0; k < pieces; ++k) {
      // Each trunk is six pieces of 260 units, from 900 down to 2460. t0 and t1 tell how far down
      // a piece starts and ends, and the lean shrinks from full at the top to none at the foot.
      // One piece's t1 is the next one's t0, so the pieces meet. Opacity grows from 1/6 in the top
      // piece to 1 in the lowest.
      double top = 900 + k * 260.0, bottom = top + 260, t0 = (top - 900) / 1560, t1 = (bottom - 900) / 1560;
      brush.Trunk(f(x + lean * (1 - t1), bottom), f(x + lean * (1 - t0), top), f.L(width),
                  WithAlpha(bark, (k + 1.0) / pieces));
    }
  }
  // Shafts of sunlight slanting through the trees.
  for (int i = 0; i < 5; ++i) {
    // A shaft is w wide at the top and 3w at the bottom, shifted right by 700 units. Its corners
    // are listed in order round the outline, as a polygon needs.
    double x = f.X(200 + i * 420 + brush.rng().Range(-60, 60)), w = f.L(brush.rng().Range(60, 150));
    brush.image().FillConvexPolygon(
        {{x, 0}, {x + w, 0}, {x + w * 3 + f.L(700), f.Y(2600)}, {x + f.L(700), f.Y(2600)}},
        WithAlpha(RgbHex(0xfff6c8), 0.12));
  }
}

// A fern of arching fronds with leaflets on both sides.
void Fern(SceneryBrush& brush, Point base, double size) {
  for (int frond = 0; frond < 9; ++frond) {
    // An angle of 0 points straight up, and the nine fronds fan out from -1.3 to 1.26 radians
    // before the random shift. Heights are multiplied by 0.8, which makes the fern broader than
    // tall.
    double angle = -1.3 + frond * 0.32 + brush.rng().Range(-0.1, 0.1),
           length = size * brush.rng().Range(0.75, 1.0);
    Point tip{base.x + std::sin(angle) * length, base.y - std::cos(angle) * length * 0.8};
    brush.image().FillCapsule(base, tip, size * 0.02, RgbHex(0x2f6a28));
    for (double t = 0.08; t < 0.97; t += 0.06) {
      Point at{base.x + (tip.x - base.x) * t, base.y + (tip.y - base.y) * t};
      // Leaflets shrink towards the tip, from about 0.16 of size at t = 0.08 to 0.04 at the last
      // step, t = 0.92. The two ellipses share a centre and tilt 0.9 radians to either side of the
      // frond.
      double leaf = size * 0.17 * (1 - t * 0.85);
      brush.image().FillEllipse(at, leaf, leaf * 0.3, angle + 0.9, RgbHex(0x3f8a34));
      brush.image().FillEllipse(at, leaf, leaf * 0.3, angle - 0.9, RgbHex(0x337a2c));
    }
  }
}

// Lays the ground first, then moss, grass, ferns and mushrooms on it. Positions run down to 3250,
// past the sheet's 3200, so that some plants are rooted below the edge and only their upper parts
// show.
void PaintFloor(SceneryBrush& brush, const HabitatFrame& f) {
  Profile floor = brush.Ridge(f.Y(2420), f.L(70), 1.0);
  brush.FillBelow(floor, RgbHex(0x5f8439), RgbHex(0x2c4620), brush.height());
  for (int i = 0; i < 60; ++i) {
    Point at = f(brush.rng().Range(0, 2400), brush.rng().Range(2480, 3250));
    brush.image().FillEllipse(at, f.L(brush.rng().Range(60, 160)), f.L(brush.rng().Range(15, 35)), 0,
                              WithAlpha(RgbHex(0x4f7a30), 0.45));
  }
  for (int i = 0; i < 140; ++i) {
    Point at = f(brush.rng().Range(0, 2400), brush.rng().Range(2460, 3250));
    brush.GrassTuft(at, f.L(brush.rng().Range(50, 130)), 9, RgbHex(0x2d5222), RgbHex(0x86b456));
  }
  for (int i = 0; i < 7; ++i)
    Fern(brush, f(150 + i * 340 + brush.rng().Range(-80, 80), brush.rng().Range(2520, 3000)),
         f.L(brush.rng().Range(200, 320)));
  for (int i = 0; i < 9; ++i) {  // fly agarics
    Point at = f(brush.rng().Range(100, 2300), brush.rng().Range(2600, 3100));
    double r = f.L(brush.rng().Range(16, 28));
    brush.image().FillCapsule(at, {at.x, at.y - r * 1.6}, r * 0.6, RgbHex(0xefe8d8));
    // The cap is centred 1.6 r above the foot and reaches 0.75 r up and down, so the two dots, at
    // 1.9 r and 1.75 r, fall on it.
    brush.image().FillEllipse({at.x, at.y - r * 1.6}, r * 1.3, r * 0.75, 0, RgbHex(0xc8281e));
    brush.image().FillCircle({at.x - r * 0.4, at.y - r * 1.9}, r * 0.18, RgbHex(0xfaf6ec));
    brush.image().FillCircle({at.x + r * 0.45, at.y - r * 1.75}, r * 0.15, RgbHex(0xfaf6ec));
  }
}

// Where a trunk meets the ground: a darker hollow and grass round its foot.
void Roots(SceneryBrush& brush, Point foot, double width) {
  // Call after the trunk is painted, with the same foot and width: the hollow and the tufts cover
  // the trunk's lower end.
  brush.image().FillEllipse(foot, width * 0.9, width * 0.16, 0, WithAlpha(RgbHex(0x2c4620), 0.7));
  for (double side : {-0.6, -0.2, 0.3, 0.7}) {
    brush.GrassTuft({foot.x + side * width, foot.y + width * 0.05}, width * 0.7, 8, RgbHex(0x2d5222),
                    RgbHex(0x86b456));
  }
}

void PaintPine(SceneryBrush& brush, HabitatFrame& f) {
  // The trunk runs to -40, beyond the top edge, so its upper end is never seen.
  brush.Trunk(f(380, 2520), f(420, -40), f.L(120), kPineBark);
  brush.Branch(f(400, 1520), f(780, 1430), f.L(34), kPineBark);
  brush.Crown(f(760, 1380), f.L(90), kLeafDark, RgbHex(0x3f7a3a));
  brush.Branch(f(410, 700), f(120, 620), f.L(30), kPineBark);
  brush.Crown(f(200, 560), f.L(170), kLeafDark, RgbHex(0x3f7a3a));
  brush.Crown(f(560, 240), f.L(260), kLeafDark, RgbHex(0x3f7a3a));
  Roots(brush, f(380, 2520), f.L(120));
  // The spot lies about 21 units above the branch's centre line, which is at 1461 here. It also
  // keeps to the left of the crown of radius 90 round x 760, so leaves do not cover the perch.
  f.Spot("branch", 650, 1440);
}

void PaintBirch(SceneryBrush& brush, HabitatFrame& f) {
  brush.BirchTrunk(f(1250, 2480), f(1220, 150), f.L(86));
  brush.Branch(f(1230, 1900), f(930, 1830), f.L(22), RgbHex(0x3a3430));
  brush.Branch(f(1225, 1200), f(1500, 1090), f.L(20), RgbHex(0x3a3430));
  brush.Crown(f(1520, 1040), f.L(140), RgbHex(0x3f7a2e), RgbHex(0xa6cf5e));
  brush.Crown(f(1220, 280), f.L(300), RgbHex(0x3f7a2e), RgbHex(0xa6cf5e));
  Roots(brush, f(1250, 2480), f.L(86));
  // Only the lower, bare branch gives a spot; the upper one ends in a crown.
  f.Spot("branch", 1010, 1848);
}

// The trunk stops at 700, inside the crown centred at 560, so the crown has to be painted after it
// to hide the end. The oak comes after the birch and overlaps it where they meet.
void PaintOak(SceneryBrush& brush, HabitatFrame& f) {
  brush.Trunk(f(2000, 2560), f(1980, 700), f.L(190), kOakBark);
  brush.Branch(f(1960, 1300), f(1560, 1200), f.L(50), kOakBark);
  brush.Branch(f(2010, 1050), f(2350, 920), f.L(46), kOakBark);
  brush.Crown(f(1990, 560), f.L(480), RgbHex(0x24502a), RgbHex(0x7fae4c));
  brush.Crown(f(2380, 820), f.L(160), RgbHex(0x24502a), RgbHex(0x7fae4c));
  // A hollow in the trunk, dark inside.
  brush.image().FillEllipse(f(2000, 1800), f.L(45), f.L(70), 0, RgbHex(0x1b140e));
  Roots(brush, f(2000, 2560), f.L(190));
  f.Spot("branch", 1640, 1205);
  // The two spots lie 15 and about 9 units above the centre lines of their branches, at 1220 and
  // 954. Moving a branch means working them out again.
  f.Spot("branch", 2260, 945);
}

void PaintStumpLogAndBush(SceneryBrush& brush, HabitatFrame& f) {
  brush.Trunk(f(880, 2720), f(880, 2580), f.L(170), kBark);
  brush.image().FillEllipse(f(880, 2580), f.L(62), f.L(20), 0, RgbHex(0xc49a6c));
  brush.image().FillEllipse(f(880, 2580), f.L(36), f.L(11), 0, WithAlpha(RgbHex(0x8a6440), 0.8));
  // The cut face is centred at 2580 and reaches 20 up and down, so 2572 puts the feet on the cut
  // wood, not on its rim.
  f.Spot("stump", 880, 2572);

  brush.image().FillCapsule(f(1380, 2960), f(1980, 2850), f.L(130), kBark);
  brush.image().FillCapsule(f(1390, 2940), f(1970, 2830), f.L(60), WithAlpha(RgbHex(0x8c6a4a), 0.6));
  brush.image().FillEllipse(f(1980, 2850), f.L(40), f.L(64), -0.18, RgbHex(0xc49a6c));
  for (int i = 0; i < 6; ++i) {
    // The moss follows the log: it rises 17 for every 90 across, much like the log's 110 for 600,
    // and the tilt of -0.18 radians is that same slope.
    Point moss = f(1450 + i * 90, 2870 - i * 17);
    brush.image().FillEllipse(moss, f.L(50), f.L(14), -0.18, WithAlpha(RgbHex(0x79a23e), 0.85));
  }
  // The log's centre line is at about 2901 here, and half of its 130 puts the upper edge near
  // 2836. The spot is slightly below that.
  f.Spot("log", 1700, 2842);

  brush.Crown(f(560, 2980), f.L(190), RgbHex(0x1f4a22), RgbHex(0x5e9a3e));
  f.Spot("bush", 560, 2820);
}

// A bough reaching in from a top corner, leaf clusters hanging from it.
void Bough(SceneryBrush& brush, Point from, Point to, double size) {
  brush.Branch(from, to, size * 0.12, RgbHex(0x3b2c20));
  for (int i = 0; i <= 8; ++i) {
    // t runs from 0.15 to 1, which keeps the first cluster off the bough's root and puts the last
    // at its tip. Clusters hang 0.1 to 0.5 of size below the bough, and their size factor falls
    // from 1.125 to 0.7.
    double t = 0.15 + 0.85 * i / 8;
    Point at{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t + size * brush.rng().Range(0.1, 0.5)};
    brush.Crown(at, size * brush.rng().Range(0.3, 0.45) * (1.2 - 0.5 * t), kLeafDark, kLeafLight);
  }
}

Image PaintForeground(int width, int height, const HabitatFrame& f) {
  Image layer(width, height);
  // The layer has its own brush and seed, so a change in the number of random draws for the main
  // picture leaves the foreground as it was, and the other way round.
  SceneryBrush brush(layer, 0xf0f1);
  for (double x : {-60.0, 380.0, 820.0, 1580.0, 2000.0, 2460.0})
    Fern(brush, f(x, 3260), f.L(brush.rng().Range(620, 820)));
  // Both boughs start outside the sheet, at x -60 and 2460, so their cut ends stay out of view.
  // The ferns are rooted at 3260, below the bottom edge, for the same reason.
  Bough(brush, f(-60, 80), f(900, 380), f.L(420));
  Bough(brush, f(2460, 40), f(1750, 260), f.L(360));
  return layer;
}

}  // namespace

// The trees go on after the floor, so that Roots can blend their feet into it. PaintForeground
// only reads f and adds no spots, so taking the spots before it runs loses none. A foreground is
// always returned, in line with the true for "forest" in HabitatKinds().
HabitatArt PaintForestHabitat(int width, int height) {
  Image picture(width, height, RgbHex(0x000000));
  SceneryBrush brush(picture, 0xf0e5);
  HabitatFrame f(width, height);
  PaintLightAndRows(brush, f);
  PaintFloor(brush, f);
  PaintPine(brush, f);
  PaintBirch(brush, f);
  PaintOak(brush, f);
  PaintStumpLogAndBush(brush, f);
  return {std::move(picture), f.TakeSpots(), PaintForeground(width, height, f)};
}

}  // namespace glendrow::art
