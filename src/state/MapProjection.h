#pragma once
// Puts coordinates on a map drawn from the content alone: a local equirectangular projection
// around a reference point (metres east = R·Δλ·cos φ0, metres north = R·Δφ), north up, then a
// uniform scale in metres per pixel and a screen offset (pixels, y down).
// Accurate enough: over a route's ±15 km the parallels' scale departs from cos φ0 by under 0.5 %.
//
// Fitting puts the route's bounding box in the middle of a view rectangle with a margin on every
// side; panning moves the map under the finger; zooming keeps the focus point where it is.

#include <vector>

namespace glendrow::state {

struct GeoPoint {
  double latitude = 0;
  double longitude = 0;
};

struct ScreenPoint {
  double x = 0;
  double y = 0;
};

struct ViewRect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
};

struct ScaleBar {
  double meters = 0;
  double pixels = 0;
};

class MapProjection {
 public:
  // The radius of the distance code, so pins and distances agree.
  static constexpr double kEarthRadiusInMeters = 6371 * 1000.0;
  // A route of one place (or none) is shown this many metres across the view's shorter side.
  static constexpr double kSinglePlaceSpanInMeters = 1000;

  MapProjection(GeoPoint reference, double metersPerPixel, ScreenPoint referenceOnScreen);

  // The points' bounding box, centred in `view` and as large as fits inside `marginInPixels`.
  static MapProjection FitToRoute(const std::vector<GeoPoint>& points, ViewRect view, double marginInPixels);

  ScreenPoint ToScreen(GeoPoint point) const;
  GeoPoint ToCoordinates(ScreenPoint point) const;

  // The map follows a drag of (dx, dy) pixels.
  void Pan(double dx, double dy);
  // factor > 1 zooms in; the point under `focus` stays under it.
  void Zoom(double factor, ScreenPoint focus);

  double metersPerPixel() const { return metersPerPixel_; }

  // The longest 1, 2 or 5 × 10^k metres that fits in `maxPixels`, and its length in pixels.
  ScaleBar ChooseScaleBar(double maxPixels) const;

 private:
  double EastOf(GeoPoint point) const;
  double NorthOf(GeoPoint point) const;

  GeoPoint reference_;
  double cosReference_;
  double metersPerPixel_;
  ScreenPoint referenceOnScreen_;
};

}  // namespace glendrow::state
