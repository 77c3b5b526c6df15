/*
 * Composes the two start screens and the pop-up art by painting from back to front: sky, distant
 * birds, far land, water, wading or swimming birds, then the near shore. Each picture works out
 * its horizon and shore as fractions of the height and hands them to the helpers, so that
 * separately painted layers meet. The helpers of one picture share its brush, and with it both the
 * image and the random source, so their order decides what covers what as well as the random
 * details. Many sizes inside the helpers are plain pixels and do not scale with the picture.
 */
#include "StartArtPainter.h"

#include <algorithm>
#include <cmath>

#include "CatalogueBirds.h"
#include "SceneryBrush.h"

namespace glendrow::art {

namespace {

using sample::Mix;
using sample::RgbHex;
using sample::WithAlpha;

// The theme's greens, so the art and the screen's own shapes belong together.
const Rgba kForest = RgbHex(0x1f4d36), kPine = RgbHex(0x2e6b4a), kMoss = RgbHex(0x8db580);
const Rgba kParchment = RgbHex(0xf6f1e4), kEmber = RgbHex(0xe07a2e);

// A V of birds flying towards the upper left, leader at `lead`.
void Flock(SceneryBrush& brush, Point lead, int birds, double span, Rgba colour) {
  for (int i = 0; i < birds; ++i) {
    // Bird 0 leads and the rest pair up: birds 1 and 2 are on arm 1, birds 3 and 4 on arm 2. On
    // arm 1 both sit 1.3 spans to the right, one 0.2 spans higher than the leader and the other
    // 0.9 lower, which tilts the V towards the upper left.
    int arm = (i + 1) / 2, side = i % 2 == 0 ? 1 : -1;
    Point at{lead.x + arm * span * 1.3, lead.y + arm * span * 0.55 * side + arm * span * 0.35};
    brush.FlyingBird({at.x + brush.rng().Range(-0.2, 0.2) * span, at.y}, span * brush.rng().Range(0.85, 1.1),
                     colour);
  }
}

// Lights the crest of a dark ridge with a thin line of the sky's glow.
void RimLight(SceneryBrush& brush, const Profile& crest, Rgba light, double width) {
  // Stopping at x + 3 < width keeps crest[x + 3] inside the profile, which needs an entry for each
  // column.
  for (int x = 0; x + 3 < brush.width(); x += 3) {
    brush.image().FillCapsule({double(x), crest[x] + width * 0.5},
                              {double(x + 3), crest[x + 3] + width * 0.5}, width, light);
  }
}

void PaintLagoonSky(SceneryBrush& brush, double horizon, Point sun) {
  // Dark where the title and its subtitle stand, the dawn only low over the lagoon.
  brush.Sky({{0, RgbHex(0x0e2729)},
             {horizon * 0.7, RgbHex(0x1f4a47)},
             {horizon * 0.87, RgbHex(0x8c735e)},
             {horizon + 1, RgbHex(0xf0b07a)}});
  // The glow goes under the cloud bars and the sun's disc over them. The disc also reaches below
  // the horizon; PaintLagoon must follow so that the water covers that part.
  brush.image().AddGlow(sun, brush.width() * 0.7, RgbHex(0xffa860), 0.55);
  for (int i = 0; i < 7; ++i) {
    double y = brush.rng().Range(horizon * 0.84, horizon * 0.96),
           x = brush.rng().Range(-0.1, 0.9) * brush.width();
    double length = brush.rng().Range(0.15, 0.4) * brush.width(), thick = brush.rng().Range(6, 16);
    brush.image().FillCapsule({x, y}, {x + length, y}, thick, WithAlpha(RgbHex(0x6e5a58), 0.35));
    brush.image().FillCapsule({x + 10, y + thick * 0.4}, {x + length - 10, y + thick * 0.4}, thick * 0.5,
                              WithAlpha(RgbHex(0xf7b88e), 0.55));
  }
  brush.image().FillCircle(sun, brush.width() * 0.045, RgbHex(0xfff1d6));
}

void PaintLagoon(SceneryBrush& brush, double horizon, double shore, Point sun) {
  // The Great Dune across the lagoon, pale in the haze, with its pine fringe.
  Profile dune(brush.width(), horizon);
  for (int x = 0; x < brush.width(); ++x) {
    // A bell curve with its peak at 24% of the width, 142 above the horizon; the fixed 12 leaves a
    // strip of land all along. At a width of 1080 the dune has fallen to about 60 high at the left
    // edge, 259 pixels from the peak, but on the east side only after 421 pixels.
    double t = (x - brush.width() * 0.24) / (brush.width() * 0.3);
    double spread = t < 0 ? 0.8 : 1.3;  // steep to the west, a long slope to the east
    dune[x] = horizon - 130 * std::exp(-t * t / (spread * spread)) - 12;
  }
  brush.FillBelow(dune, RgbHex(0xd7a985), RgbHex(0xb88c70), horizon + 2);
  for (double x = 0; x < brush.width(); x += brush.rng().Range(8, 22)) {
    brush.image().FillCircle({x, horizon - brush.rng().Range(0, 8)}, brush.rng().Range(7, 14),
                             RgbHex(0x3a3f38));
  }
  // On down under the near dune, whose crest dips below the shore line here and there.
  brush.image().FillVerticalGradient(int(horizon), int(shore + 120), RgbHex(0xe3a77c), RgbHex(0x1a3331));
  for (double y = horizon + 3; y < shore; y += 5) {
    // The sun's path on the water: wide, bright streaks close under the sun that shorten, fade and
    // scatter further sideways towards the shore. Needs `shore` below `horizon`.
    double fade = 1 - (y - horizon) / (shore - horizon), length = brush.rng().Range(20, 90) * (0.3 + fade);
    double x = sun.x + brush.rng().Range(-40, 40) * (1.3 - fade);
    brush.image().FillCapsule({x - length, y}, {x + length, y}, 3,
                              WithAlpha(RgbHex(0xffe2b0), 0.6 * fade + 0.1));
  }
  brush.Ripples(horizon + 5, shore, 90, RgbHex(0xf3c29a), 0.35);
}

void PaintNearDune(SceneryBrush& brush, double shore) {
  Profile crest = brush.Ridge(shore + 40, 60, 0.6);
  // Raises the dune to the right of 45% of the width, by up to about 60 at the edge. This must
  // come before the fill, the rim light, the fence and the grass, which all follow the crest.
  for (int x = 0; x < brush.width(); ++x)
    crest[x] -= 110 * std::max(0.0, (x - brush.width() * 0.45) / brush.width());
  brush.FillBelow(crest, RgbHex(0x2a3d33), RgbHex(0x0f1f19), brush.height());
  RimLight(brush, crest, WithAlpha(RgbHex(0xf2b684), 0.7), 4);
  // A sand fence along the crest holds the dune; backlit, its posts are dark.
  for (double x = brush.width() * 0.58; x < brush.width() + 20; x += 52) {
    // The last post may stand past the right edge, where the profile has no column. Its foot goes
    // 14 below the crest, so it looks sunk into the sand.
    int column = std::clamp(int(x), 0, brush.width() - 1);
    brush.Post({x, crest[column] + 14}, brush.rng().Range(64, 84), 14, RgbHex(0x2c241d));
  }
  for (int i = 0; i < 46; ++i) {
    double x = brush.rng().Range(0, brush.width());
    double y = crest[std::clamp(int(x), 0, brush.width() - 1)] + brush.rng().Range(5, 90);
    brush.GrassTuft({x, y}, brush.rng().Range(60, 120), 12, RgbHex(0x1c2d22), RgbHex(0x6f7a45));
  }
  for (int i = 0; i < 60; ++i) {
    double y = brush.rng().Range(shore + 200, brush.height() + 20.0);
    brush.GrassTuft({brush.rng().Range(0, brush.width()), y}, brush.rng().Range(50, 110), 10,
                    RgbHex(0x13231a), RgbHex(0x2f4a31));
  }
}

Image PaintLithuanian(int width, int height) {
  Image image(width, height, RgbHex(0x000000));
  SceneryBrush brush(image, 0x4c54);
  const double horizon = height * 0.525, shore = height * 0.69;
  const Point sun{width * 0.7, horizon - 6};
  PaintLagoonSky(brush, horizon, sun);
  Flock(brush, {width * 0.1, horizon * 0.8}, 7, width * 0.04, RgbHex(0x1a2322));
  for (int i = 0; i < 3; ++i) {
    brush.FlyingBird({width * (0.78 + 0.07 * i), horizon * (0.82 + 0.03 * (i % 2))}, width * 0.022,
                     WithAlpha(RgbHex(0x2a2624), 0.9));
  }
  PaintLagoon(brush, horizon, shore, sun);
  // A cormorant drying its wings on a mooring post, a heron wading in the shallows.
  brush.Post({width * 0.86, shore - 70}, 90, 18, RgbHex(0x2a2420));
  // The post's sloping top runs from shore - 157.3 to shore - 160, so a bird placed at shore - 158
  // stands on it. The near dune is painted later and may rise up to 97 above the shore here,
  // hiding the foot of the post.
  StampCatalogueBird(image, "Great Cormorant", {width * 0.86, shore - 158}, 150, true);
  StampCatalogueBird(image, "Grey Heron", {width * 0.13, shore - 60}, 230, false);
  // These streaks cross the heron's feet at shore - 60, so they have to come after the bird.
  brush.Ripples(shore - 70, shore - 50, 6, RgbHex(0xf3c29a), 0.5);
  PaintNearDune(brush, shore);
  StampCatalogueBird(image, "White Stork", {width * 0.13, height * 0.985}, 270, false);
  return image;
}

// Reflects the tree line into the lake: darker and fading with depth.
void Reflect(SceneryBrush& brush, const Profile& treeLine, double waterLine, Rgba colour) {
  for (int x = 0; x < brush.width(); ++x) {
    // Each column is tinted for 85% of the height its tree has above the water: a crest 200 up
    // gives 170 rows, from 0.55 alpha at the water line to almost none. The 1 added to the divisor
    // keeps it from being zero.
    double depth = (waterLine - treeLine[x]) * 0.85;
    for (int y = int(waterLine); y < std::min<double>(brush.height(), waterLine + depth); ++y) {
      brush.image().Blend(x, y, colour, 0.55 * (1 - (y - waterLine) / (depth + 1)));
    }
  }
}

void PaintForestSky(SceneryBrush& brush, double horizon) {
  // Dark where the title and its subtitle stand, the light low over the trees.
  brush.Sky({{0, RgbHex(0x0e2a31)}, {horizon * 0.75, RgbHex(0x24505a)}, {horizon + 1, RgbHex(0xa9cdc0)}});
  brush.image().AddGlow({brush.width() * 0.3, horizon * 0.97}, brush.width() * 0.5, RgbHex(0xfff2c4), 0.35);
  for (int c = 0; c < 2; ++c) {
    brush.Cloud({brush.width() * (0.3 + 0.45 * c), horizon * (0.86 + 0.04 * c)}, 120,
                WithAlpha(RgbHex(0xf4f6ee), 0.75));
  }
}

void PaintForestLake(SceneryBrush& brush, double horizon, double waterLine, double shore) {
  Profile hills = brush.Ridge(horizon, 90, 0.8);
  brush.FillBelow(hills, RgbHex(0x7ea69a), RgbHex(0x6d968a), waterLine);
  const Rgba rows[] = {RgbHex(0x4d7a6b), RgbHex(0x2f5a48), RgbHex(0x1b3d2e)};
  Profile treeLine;
  for (int row = 0; row < 3; ++row) {
    // Rows go from far to near, each lower, taller, wider spaced and darker: trees of 50 to 110
    // first, 140 to 250 last. treeLine outlives the loop because the nearest row is the one
    // reflected.
    treeLine = Profile(brush.width(), waterLine - 30 + row * 14);
    brush.AddSpruceTops(treeLine, 22 + row * 12, 50 + row * 45, 110 + row * 70);
    brush.FillBelow(treeLine, rows[row], Shade(rows[row], 0.15), waterLine + 2);
  }
  // Covers the 2 pixels the trees were filled past the water line, so no gap shows. It runs on to
  // shore + 80 because the shore's crest can lie as low as shore + 30.
  brush.image().FillVerticalGradient(int(waterLine), int(shore + 80), RgbHex(0x9cc7bd), RgbHex(0x173534));
  Reflect(brush, treeLine, waterLine, RgbHex(0x163428));
  brush.Ripples(waterLine + 4, shore, 110, RgbHex(0xe6f2e8), 0.4);
}

// Two swans on the water: the lake covers their feet.
void Swans(Image& image, SceneryBrush& brush, double y, Rgba water) {
  const Point at[] = {{image.width() * 0.55, y}, {image.width() * 0.7, y + 25}};
  for (const Point& swan : at) {
    double height = swan.x < image.width() * 0.6 ? 150 : 125;
    StampCatalogueBird(image, "Mute Swan", swan, height, swan.x > image.width() * 0.6);
    // For a swan 150 high this patch of water reaches from 21 above its feet to 9 below, and the
    // ripples then break up its edge.
    image.FillEllipse({swan.x, swan.y - height * 0.04}, height * 0.45, height * 0.1, 0, water);
    brush.Ripples(swan.y - height * 0.1, swan.y, 4, RgbHex(0xeef6f0), 0.6);
  }
}

void PaintShore(SceneryBrush& brush, double shore) {
  Profile ground = brush.Ridge(shore + 30, 40, 0.9);
  brush.FillBelow(ground, RgbHex(0x21452f), RgbHex(0x0c1f15), brush.height());
  for (int i = 0; i < 40; ++i) {
    // Alternates between the left and right margins to keep the middle of the lake open. x may lie
    // outside the picture, hence the clamp below.
    double x = (i % 2 == 0 ? brush.rng().Range(-0.02, 0.18) : brush.rng().Range(0.82, 1.02)) * brush.width();
    brush.Reed({x, ground[std::clamp(int(x), 0, brush.width() - 1)] + 30}, brush.rng().Range(160, 300),
               RgbHex(0x50653a), brush.rng().Unit() < 0.2);
  }
  for (int i = 0; i < 50; ++i) {
    brush.GrassTuft(
        {brush.rng().Range(0, brush.width()), brush.rng().Range(shore + 80, brush.height() + 20.0)},
        brush.rng().Range(50, 100), 10, RgbHex(0x10281a), RgbHex(0x355c38));
  }
}

void PaintFramingBirches(SceneryBrush& brush) {
  const double w = brush.width(), h = brush.height();
  brush.BirchTrunk({w * 0.05, h + 10}, {w * 0.08, -20}, 46);
  brush.BirchTrunk({w * 0.95, h + 10}, {w * 0.93, h * 0.05}, 38);
  brush.Branch({w * 0.08, h * 0.12}, {w * 0.2, h * 0.07}, 12, RgbHex(0x2b2a28));
  brush.Branch({w * 0.93, h * 0.16}, {w * 0.82, h * 0.12}, 10, RgbHex(0x2b2a28));
  // The crowns come last to cover the branches' starts and the top of the right trunk, which ends
  // inside the picture.
  brush.Crown({w * 0.12, h * 0.04}, 150, RgbHex(0x143a24), RgbHex(0x4f8a45));
  brush.Crown({w * 0.9, h * 0.08}, 130, RgbHex(0x143a24), RgbHex(0x4f8a45));
}

Image PaintEnglish(int width, int height) {
  Image image(width, height, RgbHex(0x000000));
  SceneryBrush brush(image, 0x454e);
  const double horizon = height * 0.48, waterLine = height * 0.53, shore = height * 0.72;
  PaintForestSky(brush, horizon);
  Flock(brush, {width * 0.7, horizon * 0.8}, 7, width * 0.032, RgbHex(0x16292c));
  PaintForestLake(brush, horizon, waterLine, shore);
  Swans(image, brush, waterLine + (shore - waterLine) * 0.45, RgbHex(0x5f8f88));
  // Flies below the water line, so the lake has to be painted first.
  brush.FlyingBird({width * 0.3, waterLine + 60}, 60, RgbHex(0x37403f));
  PaintShore(brush, shore);
  PaintFramingBirches(brush);
  StampCatalogueBird(image, "Common Crane", {width * 0.86, height * 0.985}, 280, true);
  return image;
}

void FramePopup(Image& image, Rgba border) {
  // The strips lie inside the picture and overlap at the corners, so `border` should be opaque; a
  // translucent one would be blended twice there.
  const double w = image.width(), h = image.height(), t = 8;
  image.FillConvexPolygon({{0, 0}, {w, 0}, {w, t}, {0, t}}, border);
  image.FillConvexPolygon({{0, h - t}, {w, h - t}, {w, h}, {0, h}}, border);
  image.FillConvexPolygon({{0, 0}, {t, 0}, {t, h}, {0, h}}, border);
  image.FillConvexPolygon({{w - t, 0}, {w, 0}, {w, h}, {w - t, h}}, border);
}

}  // namespace

Image PaintStartBackground(ArtLanguage language, int width, int height) {
  // Any language other than Lithuanian gets the English picture, including one added to the enum
  // later.
  return language == ArtLanguage::Lithuanian ? PaintLithuanian(width, height) : PaintEnglish(width, height);
}

Image PaintPopupArt(ArtLanguage language, int width, int height) {
  bool lithuanian = language == ArtLanguage::Lithuanian;
  Image image(width, height, RgbHex(0x000000));
  SceneryBrush brush(image, lithuanian ? 0x504c : 0x5045);
  Rgba base = lithuanian ? kForest : kPine;
  brush.Sky({{0, Shade(base, 0.25)}, {height * 0.5, base}, {double(height), Shade(base, 0.3)}});
  Flock(brush, {width * 0.3, height * 0.08}, lithuanian ? 5 : 7, width * 0.03, WithAlpha(kParchment, 0.55));
  if (lithuanian) {
    // Reeds of the lagoon shore along the foot of the frame.
    for (int i = 0; i < 70; ++i) {
      // Rooted 10 below the edge so that no stem ends in view. The leaves stay translucent too,
      // because Shade keeps the alpha.
      brush.Reed({brush.rng().Range(0, width), height + 10.0}, brush.rng().Range(90, 210),
                 WithAlpha(kMoss, 0.55), brush.rng().Unit() < 0.15);
    }
  } else {
    // The ground line lies 5 below the picture, so just the trees show, up to 195 high.
    Profile tops(width, height + 5.0);
    brush.AddSpruceTops(tops, 40, 90, 200);
    brush.FillBelow(tops, WithAlpha(kMoss, 0.45), WithAlpha(kMoss, 0.25), height);
  }
  FramePopup(image, lithuanian ? kEmber : kMoss);
  return image;
}

}  // namespace glendrow::art
