#pragma once
// The habitats are laid out on a 2400 x 3200 sheet; this maps sheet coordinates and lengths onto
// the picture actually painted, and collects the hiding spots as they are drawn.

#include <string>
#include <vector>

#include "HabitatArt.h"
#include "SceneryBrush.h"

namespace glendrow::art {

class HabitatFrame {
 public:
  static constexpr double kSheetWidth = 2400, kSheetHeight = 3200;

  HabitatFrame(int width, int height) : sx_(width / kSheetWidth), sy_(height / kSheetHeight) {}

  Point operator()(double x, double y) const { return {x * sx_, y * sy_}; }
  double X(double x) const { return x * sx_; }
  double Y(double y) const { return y * sy_; }
  double L(double length) const { return length * sx_; }

  void Spot(std::string kind, double x, double y) { spots_.push_back({std::move(kind), (*this)(x, y)}); }
  void SpotAt(std::string kind, Point pixel) { spots_.push_back({std::move(kind), pixel}); }
  std::vector<HidingSpot> TakeSpots() { return std::move(spots_); }

 private:
  double sx_, sy_;
  std::vector<HidingSpot> spots_;
};

}  // namespace glendrow::art
