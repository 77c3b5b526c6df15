/*
 * Converts between coordinates and screen pixels by way of metres east and north of a reference
 * point. FitToRoute builds an instance around the middle of a route's bounding box. Pan and Zoom
 * then change only the scale and where the reference sits on screen, and ToScreen and
 * ToCoordinates, each the inverse of the other, read that current state.
 */
#include "state/MapProjection.h"

#include <algorithm>
#include <cmath>

namespace glendrow::state {
namespace {

constexpr double kPi = 3.141592653589793;

double Radians(double degrees) {
  return degrees * kPi / 180;
}

double Degrees(double radians) {
  return radians * 180 / kPi;
}

}  // namespace

MapProjection::MapProjection(GeoPoint reference, double metersPerPixel, ScreenPoint referenceOnScreen)
    : reference_(reference),
      cosReference_(std::cos(Radians(reference.latitude))),
      metersPerPixel_(metersPerPixel),
      referenceOnScreen_(referenceOnScreen) {}

MapProjection MapProjection::FitToRoute(const std::vector<GeoPoint>& points, ViewRect view,
                                        double marginInPixels) {
  const ScreenPoint centre{view.x + view.width / 2, view.y + view.height / 2};
  // At least one pixel, so a margin that uses up the view cannot produce a zero or negative
  // divisor.
  const double usableWidth = std::max(1.0, view.width - 2 * marginInPixels);
  const double usableHeight = std::max(1.0, view.height - 2 * marginInPixels);
  // A 400 by 600 view with a margin of 50 leaves 300 by 500, so an empty route gets 1000 / 300 =
  // 3.33 metres per pixel around 0, 0.
  if (points.empty()) return {{}, kSinglePlaceSpanInMeters / std::min(usableWidth, usableHeight), centre};
  auto [south, north] = std::minmax_element(points.begin(), points.end(),
                                            [](auto& a, auto& b) { return a.latitude < b.latitude; });
  auto [west, east] = std::minmax_element(points.begin(), points.end(),
                                          [](auto& a, auto& b) { return a.longitude < b.longitude; });
  const GeoPoint middle{(south->latitude + north->latitude) / 2, (west->longitude + east->longitude) / 2};
  // Measured in the projection itself, so the box fills the view exactly.
  const MapProjection unit(middle, 1, {});
  const double spanEast = unit.EastOf(*east) - unit.EastOf(*west);
  const double spanNorth = unit.NorthOf(*north) - unit.NorthOf(*south);
  // The larger ratio wins so that both axes fit: 3000 m over 300 pixels needs 10, 2000 m over 500
  // needs 4, and at 4 the width would overflow.
  double metersPerPixel = std::max(spanEast / usableWidth, spanNorth / usableHeight);
  // The spans are zero when all points coincide, and ToScreen divides by this scale.
  if (metersPerPixel <= 0) metersPerPixel = kSinglePlaceSpanInMeters / std::min(usableWidth, usableHeight);
  return {middle, metersPerPixel, centre};
}

double MapProjection::EastOf(GeoPoint point) const {
  return kEarthRadiusInMeters * Radians(point.longitude - reference_.longitude) * cosReference_;
}

double MapProjection::NorthOf(GeoPoint point) const {
  return kEarthRadiusInMeters * Radians(point.latitude - reference_.latitude);
}

// North is subtracted because screen y grows downwards.
ScreenPoint MapProjection::ToScreen(GeoPoint point) const {
  return {referenceOnScreen_.x + EastOf(point) / metersPerPixel_,
          referenceOnScreen_.y - NorthOf(point) / metersPerPixel_};
}

GeoPoint MapProjection::ToCoordinates(ScreenPoint point) const {
  const double east = (point.x - referenceOnScreen_.x) * metersPerPixel_;
  const double north = (referenceOnScreen_.y - point.y) * metersPerPixel_;
  return {reference_.latitude + Degrees(north / kEarthRadiusInMeters),
          reference_.longitude + Degrees(east / (kEarthRadiusInMeters * cosReference_))};
}

void MapProjection::Pan(double dx, double dy) {
  referenceOnScreen_.x += dx;
  referenceOnScreen_.y += dy;
}

// The reference moves away from the focus by the same factor as the scale changes. With the
// reference at x 100, the focus at 200 and a factor of 2, the reference lands at 0 and the focused
// point, once 100 pixels from it, is now 200 away, still at 200.
void MapProjection::Zoom(double factor, ScreenPoint focus) {
  // The negated test also turns away NaN, which would otherwise spoil the offset and scale for
  // good.
  if (!(factor > 0)) return;
  referenceOnScreen_.x = focus.x + (referenceOnScreen_.x - focus.x) * factor;
  referenceOnScreen_.y = focus.y + (referenceOnScreen_.y - focus.y) * factor;
  metersPerPixel_ /= factor;
}

// At 2 metres per pixel, 150 pixels cover 300 m: the decade is 100, the step 2 fits and 5 does
// not, so the bar is 200 m in 100 pixels. The step 10 matters only if log10 rounds to just below a
// whole power.
ScaleBar MapProjection::ChooseScaleBar(double maxPixels) const {
  const double maxMeters = maxPixels * metersPerPixel_;
  if (!(maxMeters > 0)) return {};
  double decade = std::pow(10.0, std::floor(std::log10(maxMeters)));
  double meters = decade;
  for (double step : {2.0, 5.0, 10.0})
    if (decade * step <= maxMeters) meters = decade * step;
  return {meters, meters / metersPerPixel_};
}

}  // namespace glendrow::state
