/*
 * Paints a bird that faces right and stands on a soft ground shadow. PaintBirdIcon turns the look
 * into a Layout of anchor points in bird units, derives one scale and origin from it, then draws
 * the same bird twice through two Pens: grown and dark first, in its own colours on top. The draw
 * functions work back to front, so the body hides the hips and the tail's root, and the eye ends
 * up above the head.
 */
#include "BirdIconPainter.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace glendrow::sample {

namespace {

// In radians, about 10 degrees; with y down, a negative angle lifts the side towards positive x,
// where the head is.
constexpr double kPosture = -0.18;  // the body tilts up towards the head

// Draws shapes given in the bird's own units (ground at y 0, body near x 0, y down) into the icon.
// The outline pass draws every shape grown and in one dark colour beneath the coloured pass.
class Pen {
 public:
  Pen(Image& image, double scale, Point origin, std::optional<Rgba> outline, double grow)
      : image_(image), scale_(scale), origin_(origin), outline_(outline), grow_(grow) {}

  void Ellipse(Point centre, double rx, double ry, double angle, Rgba colour) {
    image_.FillEllipse(Map(centre), (rx + grow_) * scale_, (ry + grow_) * scale_, angle, Pick(colour));
  }
  void Capsule(Point from, Point to, double width, Rgba colour) {
    image_.FillCapsule(Map(from), Map(to), (width + 2 * grow_) * scale_, Pick(colour));
  }
  void Polygon(const std::vector<Point>& points, Rgba colour) {
    std::vector<Point> mapped;
    for (const Point& p : points) mapped.push_back(Map(p));
    image_.FillConvexPolygon(mapped, Pick(colour));
    // A polygon has no radius to grow, so its edges are stroked with capsules 2 * grow_ wide. Half
    // of each stroke falls outside the edge, which matches the growth of the other shapes; the
    // modulo joins the last corner to the first.
    if (outline_) {
      for (std::size_t i = 0; i < mapped.size(); ++i) {
        image_.FillCapsule(mapped[i], mapped[(i + 1) % mapped.size()], 2 * grow_ * scale_, *outline_);
      }
    }
  }
  bool outlining() const { return outline_.has_value(); }

 private:
  Point Map(Point p) const { return {origin_.x + p.x * scale_, origin_.y + p.y * scale_}; }
  Rgba Pick(Rgba colour) const { return outline_ ? *outline_ : colour; }

  Image& image_;
  double scale_;
  Point origin_;
  std::optional<Rgba> outline_;
  double grow_;
};

// Turns an offset along (u) and across (v) the tilted body into bird units; positive v points
// towards the belly. Parts placed this way follow the body when kPosture changes.
Point Along(Point centre, double u, double v) {
  double c = std::cos(kPosture), s = std::sin(kPosture);
  return {centre.x + u * c - v * s, centre.y + u * s + v * c};
}

struct Layout {
  Point body, neckBase, head;
  double headRadius;
};

Layout PlaceBird(const BirdLook& look) {
  Layout layout;
  layout.body = {0, -(look.legLength + 0.12)};
  layout.neckBase = Along(layout.body, 0.16, -0.07);
  // The direction is normalised, so neckLength is the true distance from neck base to head. With
  // legLength 0.1 and neckLength 0.05 the body sits at y -0.22 and the head at about (0.16,
  // -0.365).
  double nx = 0.33, ny = -1.0, n = std::hypot(nx, ny);
  layout.head = {layout.neckBase.x + nx / n * look.neckLength, layout.neckBase.y + ny / n * look.neckLength};
  layout.headRadius = 0.078;
  return layout;
}

void DrawLegs(Pen& pen, const BirdLook& look, const Layout& at) {
  Rgba legs = RgbHex(look.legs);
  for (double dx : {-0.035, 0.04}) {
    Point hip{at.body.x + dx, at.body.y + 0.08};
    Point foot{hip.x - 0.01, 0};
    pen.Capsule(hip, foot, 0.022, legs);
    pen.Capsule(foot, {foot.x + 0.065, 0}, 0.018, legs);
  }
}

void DrawBody(Pen& pen, const BirdLook& look, const Layout& at) {
  Point rear = Along(at.body, -0.22, 0.0);
  double t = look.tailLength;
  pen.Polygon({{rear.x + 0.02, rear.y - 0.05},
               {rear.x - t, rear.y + t * 0.35 - 0.035},
               {rear.x - t, rear.y + t * 0.35 + 0.035},
               {rear.x + 0.02, rear.y + 0.05}},
              RgbHex(look.tail != 0 ? look.tail : look.wing));
  pen.Ellipse(at.body, 0.25, 0.14, kPosture, RgbHex(look.body));
  // The belly lies wholly within the body ellipse, so it would add nothing to the silhouette.
  if (!pen.outlining()) pen.Ellipse(Along(at.body, 0.03, 0.05), 0.18, 0.075, kPosture, RgbHex(look.belly));
  Point wing = Along(at.body, -0.04, -0.02);
  pen.Polygon({Along(wing, -0.1, -0.07), Along(wing, -0.32, 0.035), Along(wing, -0.1, 0.07)},
              RgbHex(look.wing));
  pen.Ellipse(wing, 0.19, 0.085, kPosture - 0.1, RgbHex(look.wing));
}

void DrawPatch(Pen& pen, const BirdLook& look, const Layout& at) {
  double r = at.headRadius;
  Rgba colour = RgbHex(look.patchColour);
  switch (look.patch) {
    case BirdLook::Patch::Crown:
      pen.Ellipse({at.head.x - 0.005, at.head.y - r * 0.72}, r * 0.55, r * 0.3, -0.1, colour);
      break;
    case BirdLook::Patch::Cheek:
      pen.Ellipse({at.head.x - r * 0.05, at.head.y + r * 0.35}, r * 0.55, r * 0.38, 0.2, colour);
      break;
    case BirdLook::Patch::EyeStripe:
      pen.Capsule({at.head.x - r * 0.85, at.head.y - r * 0.15}, {at.head.x + r * 0.75, at.head.y - r * 0.2},
                  r * 0.28, colour);
      break;
    case BirdLook::Patch::None:
      break;
  }
}

void DrawHead(Pen& pen, const BirdLook& look, const Layout& at) {
  double r = at.headRadius;
  // A short neck passes for part of the body: at the default 0.05 it takes the body's colour,
  // above 0.1 the head's.
  Rgba neck = RgbHex(look.neckLength > 0.1 ? look.head : look.body);
  pen.Capsule(at.neckBase, at.head, 0.085, neck);
  Point beakRoot{at.head.x + r * 0.75, at.head.y};
  pen.Polygon({{beakRoot.x - 0.01, beakRoot.y - 0.026},
               {beakRoot.x + look.beakLength, beakRoot.y + 0.012},
               {beakRoot.x - 0.01, beakRoot.y + 0.022}},
              RgbHex(look.beak));
  pen.Ellipse(at.head, r, r, 0, RgbHex(look.head));
  if (pen.outlining()) return;
  // The patch goes on before the eye, otherwise an eye stripe would cover it.
  DrawPatch(pen, look, at);
  Point eye{at.head.x + r * 0.35, at.head.y - r * 0.22};
  pen.Ellipse(eye, 0.019, 0.019, 0, RgbHex(0xf4ecd0));
  pen.Ellipse(eye, 0.012, 0.012, 0, RgbHex(0x101010));
  pen.Ellipse({eye.x + 0.004, eye.y - 0.004}, 0.004, 0.004, 0, RgbHex(0xffffff));
}

void DrawBird(Pen& pen, const BirdLook& look, const Layout& at) {
  DrawLegs(pen, look, at);
  DrawBody(pen, look, at);
  DrawHead(pen, look, at);
}

}  // namespace

Image PaintBirdIcon(const BirdLook& look, int size) {
  Image image(size, size);
  Layout layout = PlaceBird(look);
  // Fit the bird's height (ground to the top of the head) into the icon, centred.
  double top = layout.head.y - layout.headRadius;
  // The top is negative, hence the sign. The second limit keeps small birds small: at size 512 a
  // bird 0.443 units tall would need scale 901 to fill 78 % of the height, but gets 640. It takes
  // over below 0.624 units.
  double scale = std::min(size * 0.78 / -top, size * 1.25);
  double tailEnd = -0.22 - look.tailLength, beakEnd = layout.head.x + 0.06 + look.beakLength;
  Point origin{size / 2.0 - (tailEnd + beakEnd) / 2 * scale, size / 2.0 - (top / 2) * scale};
  image.FillEllipse({size / 2.0, origin.y + 0.01 * scale}, 0.3 * scale, 0.03 * scale, 0,
                    WithAlpha(RgbHex(0x000000), 0.18));
  // The whole dark pass must end before the coloured one starts; outlining shape by shape would
  // leave dark rims across parts already painted.
  Pen outline(image, scale, origin, WithAlpha(RgbHex(0x26221e), 0.95), 0.012);
  DrawBird(outline, look, layout);
  Pen colour(image, scale, origin, std::nullopt, 0);
  DrawBird(colour, look, layout);
  return image;
}

}  // namespace glendrow::sample
