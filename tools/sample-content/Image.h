#pragma once
// An RGBA picture with the few anti-aliased drawing operations the generated photos and icons need.
// Coordinates are pixels, y down; every fill composites "over" with straight alpha.

#include <cstdint>
#include <vector>

namespace glendrow::sample {

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

Rgba RgbHex(std::uint32_t rgb, std::uint8_t alpha = 255);
Rgba Mix(Rgba from, Rgba to, double t);
Rgba WithAlpha(Rgba colour, double alpha);

struct Point {
  double x = 0, y = 0;
};

class Image {
 public:
  Image(int width, int height, Rgba fill = {0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  Rgba At(int x, int y) const;

  void Blend(int x, int y, Rgba colour, double coverage);
  void FillVerticalGradient(int top, int bottom, Rgba topColour, Rgba bottomColour);
  // Fills each column x from profile[x] down to the bottom edge, blending from topColour at the
  // profile to bottomColour at the bottom edge.
  void FillBelowProfile(const std::vector<double>& profile, Rgba topColour, Rgba bottomColour);
  void FillEllipse(Point centre, double rx, double ry, double angle, Rgba colour);
  void FillCircle(Point centre, double radius, Rgba colour) {
    FillEllipse(centre, radius, radius, 0, colour);
  }
  // Points in either winding order; the polygon must be convex.
  void FillConvexPolygon(const std::vector<Point>& points, Rgba colour);
  void FillCapsule(Point from, Point to, double width, Rgba colour);
  // Composites `source` scaled by `scale` (at most 1) with its top-left corner at `topLeft`; each
  // target pixel averages the source pixels it covers, so shrunk icons stay smooth.
  void Stamp(const Image& source, Point topLeft, double scale, double opacity = 1.0);
  // A soft additive light: full strength at the centre, fading to nothing at the radius.
  void AddGlow(Point centre, double radius, Rgba colour, double strength);

 private:
  struct Box {
    int x0, y0, x1, y1;
  };
  Box Clip(double x0, double y0, double x1, double y1) const;

  int width_;
  int height_;
  std::vector<std::uint8_t> pixels_;
};

}  // namespace glendrow::sample
