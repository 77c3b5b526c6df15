/*
 * Draws anti-aliased shapes into a row-major buffer of four bytes per pixel. The shape fills share
 * one pattern: Clip limits the work to a pixel box, the distance from each pixel's centre to the
 * shape's edge becomes a coverage from 0 to 1, and Blend composites the colour with it. A centre
 * exactly on the edge gets 0.5. AddGlow alone skips Blend and adds light straight to the colour
 * bytes.
 */
#include "Image.h"

#include <algorithm>
#include <cmath>

namespace glendrow::sample {

namespace {

// Clamping comes before the half is added, so 255 becomes 255.5 and truncates back to 255 and does
// not overflow the byte.
std::uint8_t Channel(double value) {
  return static_cast<std::uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5);
}

double Coverage(double value) {
  return std::clamp(value, 0.0, 1.0);
}

}  // namespace

Rgba RgbHex(std::uint32_t rgb, std::uint8_t alpha) {
  return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
          static_cast<std::uint8_t>(rgb), alpha};
}

Rgba Mix(Rgba from, Rgba to, double t) {
  auto lerp = [t](std::uint8_t a, std::uint8_t b) { return Channel(a + (b - a) * t); };
  return {lerp(from.r, to.r), lerp(from.g, to.g), lerp(from.b, to.b), lerp(from.a, to.a)};
}

Rgba WithAlpha(Rgba colour, double alpha) {
  // Replaces the old alpha and does not multiply it: 0.18 gives 45.9, stored as 46.
  colour.a = Channel(alpha * 255.0);
  return colour;
}

Image::Image(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4) {
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

// Does no bounds check; callers must keep x and y inside the picture, as Stamp does by limiting
// its source ranges.
Rgba Image::At(int x, int y) const {
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Image::Blend(int x, int y, Rgba colour, double coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  double sa = colour.a / 255.0 * std::min(coverage, 1.0);
  double da = p[3] / 255.0;
  double oa = sa + da * (1.0 - sa);
  if (oa <= 0.0) return;
  // Dividing by the resulting alpha keeps colours straight: half-covered red on a transparent
  // pixel stays 255 red with alpha 128, where it would otherwise darken. The return above avoids 0
  // / 0 when both sides are transparent.
  auto over = [&](std::uint8_t s, std::uint8_t d) { return Channel((s * sa + d * da * (1.0 - sa)) / oa); };
  p[0] = over(colour.r, p[0]);
  p[1] = over(colour.g, p[1]);
  p[2] = over(colour.b, p[2]);
  p[3] = Channel(oa * 255.0);
}

// Both ends of the box are inclusive. A shape fully off the picture gives an end below its start,
// so the callers' loops do not run.
Image::Box Image::Clip(double x0, double y0, double x1, double y1) const {
  return {std::max(0, static_cast<int>(std::floor(x0))), std::max(0, static_cast<int>(std::floor(y0))),
          std::min(width_ - 1, static_cast<int>(std::ceil(x1))),
          std::min(height_ - 1, static_cast<int>(std::ceil(y1)))};
}

void Image::FillVerticalGradient(int top, int bottom, Rgba topColour, Rgba bottomColour) {
  top = std::max(top, 0);
  bottom = std::min(bottom, height_);
  for (int y = top; y < bottom; ++y) {
    // The rows are clamped first, so the gradient spans the visible part only; bottom is exclusive
    // and the last row reaches bottomColour exactly. A single row takes topColour, which avoids
    // dividing by zero.
    double t = bottom - top > 1 ? static_cast<double>(y - top) / (bottom - top - 1) : 0.0;
    Rgba c = Mix(topColour, bottomColour, t);
    for (int x = 0; x < width_; ++x) Blend(x, y, c, 1.0);
  }
}

void Image::FillBelowProfile(const std::vector<double>& profile, Rgba topColour, Rgba bottomColour) {
  int columns = std::min<int>(width_, static_cast<int>(profile.size()));
  for (int x = 0; x < columns; ++x) {
    double top = profile[x];
    double span = std::max(1.0, height_ - top);
    for (int y = std::max(0, static_cast<int>(std::floor(top))); y < height_; ++y) {
      // The top pixel is covered in part: a profile at 10.3 gives row 10 a coverage of 0.7 and row
      // 11 the full 1.
      Blend(x, y, Mix(topColour, bottomColour, std::clamp((y - top) / span, 0.0, 1.0)),
            Coverage(y + 1 - top));
    }
  }
}

void Image::FillEllipse(Point centre, double rx, double ry, double angle, Rgba colour) {
  // The larger radius serves both directions because the ellipse may be rotated; the extra pixel
  // leaves room for the soft rim.
  double reach = std::max(rx, ry) + 1.0;
  Box box = Clip(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach);
  double c = std::cos(angle), s = std::sin(angle);
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      double dx = x + 0.5 - centre.x, dy = y + 0.5 - centre.y;
      double u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
      double k = std::sqrt(u * u + v * v);
      if (k > 2.0) continue;
      // Distance to the rim in pixels, from the normalised radius and its gradient.
      double gu = u / rx, gv = v / ry;
      // For a circle of radius 10 and a pixel centre 10.25 away, k is 1.025 and the gradient 0.1,
      // so the distance is 0.25 and the coverage 0.25. At the very centre k is 0 and cannot be
      // divided by, so the smaller radius stands in.
      double gradient = k > 1e-9 ? std::sqrt(gu * gu + gv * gv) / k : 1.0 / std::min(rx, ry);
      Blend(x, y, colour, Coverage(0.5 - (k - 1.0) / gradient));
    }
  }
}

void Image::FillConvexPolygon(const std::vector<Point>& points, Rgba colour) {
  if (points.size() < 3) return;
  double area = 0, x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point& a = points[i];
    const Point& b = points[(i + 1) % points.size()];
    area += a.x * b.y - b.x * a.y;
    x0 = std::min(x0, a.x), y0 = std::min(y0, a.y), x1 = std::max(x1, a.x), y1 = std::max(y1, a.y);
  }
  // The sign of the area tells the winding order; multiplying by it makes distances positive on
  // the inner side for either order.
  double orientation = area >= 0 ? 1.0 : -1.0;
  Box box = Clip(x0 - 1, y0 - 1, x1 + 1, y1 + 1);
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      double px = x + 0.5, py = y + 0.5, inside = 1e9;
      for (std::size_t i = 0; i < points.size(); ++i) {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        double ex = b.x - a.x, ey = b.y - a.y, length = std::hypot(ex, ey);
        if (length < 1e-9) continue;
        // The nearest edge line decides. This is why the polygon must be convex: in a concave one,
        // inner points can lie beyond the line of some edge and would be lost. Edges of no length
        // are skipped, as they have no direction.
        inside = std::min(inside, orientation * (ex * (py - a.y) - ey * (px - a.x)) / length);
      }
      Blend(x, y, colour, Coverage(0.5 + inside));
    }
  }
}

void Image::FillCapsule(Point from, Point to, double width, Rgba colour) {
  double half = width / 2.0;
  Box box = Clip(std::min(from.x, to.x) - half - 1, std::min(from.y, to.y) - half - 1,
                 std::max(from.x, to.x) + half + 1, std::max(from.y, to.y) + half + 1);
  double ex = to.x - from.x, ey = to.y - from.y, lengthSquared = ex * ex + ey * ey;
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      double px = x + 0.5 - from.x, py = y + 0.5 - from.y;
      // Clamping the projection to the segment rounds the ends; when both points coincide, t stays
      // 0 and a disc is drawn.
      double t = lengthSquared > 0 ? std::clamp((px * ex + py * ey) / lengthSquared, 0.0, 1.0) : 0.0;
      double distance = std::hypot(px - t * ex, py - t * ey);
      Blend(x, y, colour, Coverage(half - distance + 0.5));
    }
  }
}

void Image::Stamp(const Image& source, Point topLeft, double scale, double opacity) {
  Box box =
      Clip(topLeft.x, topLeft.y, topLeft.x + source.width() * scale, topLeft.y + source.height() * scale);
  for (int y = box.y0; y <= box.y1; ++y) {
    int sy0 = std::max(0, static_cast<int>((y - topLeft.y) / scale));
    int sy1 = std::min(source.height(), static_cast<int>((y + 1 - topLeft.y) / scale) + 1);
    for (int x = box.x0; x <= box.x1; ++x) {
      int sx0 = std::max(0, static_cast<int>((x - topLeft.x) / scale));
      int sx1 = std::min(source.width(), static_cast<int>((x + 1 - topLeft.x) / scale) + 1);
      double r = 0, g = 0, b = 0, a = 0;
      int count = 0;
      for (int sy = sy0; sy < sy1; ++sy) {
        for (int sx = sx0; sx < sx1; ++sx, ++count) {
          Rgba c = source.At(sx, sy);
          double ca = c.a / 255.0;
          // Colours are weighted by alpha, so clear pixels do not tint the average: one opaque red
          // and one clear pixel give pure red at half coverage.
          r += c.r * ca, g += c.g * ca, b += c.b * ca, a += ca;
        }
      }
      if (count == 0 || a <= 0) continue;
      Blend(x, y, {Channel(r / a), Channel(g / a), Channel(b / a), 255}, a / count * opacity);
    }
  }
}

void Image::AddGlow(Point centre, double radius, Rgba colour, double strength) {
  Box box = Clip(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
  for (int y = box.y0; y <= box.y1; ++y) {
    for (int x = box.x0; x <= box.x1; ++x) {
      double d = std::hypot(x + 0.5 - centre.x, y + 0.5 - centre.y) / radius;
      if (d >= 1.0) continue;
      // The square makes the light fall off quickly: halfway out only a quarter of the strength is
      // left. Alpha is not touched, so the glow does not show on fully transparent pixels.
      double f = (1.0 - d) * (1.0 - d) * strength;
      std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
      p[0] = Channel(p[0] + colour.r * f);
      p[1] = Channel(p[1] + colour.g * f);
      p[2] = Channel(p[2] + colour.b * f);
    }
  }
}

}  // namespace glendrow::sample
