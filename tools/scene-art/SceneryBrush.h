#pragma once
// The strokes the scene pictures are painted with: skies, ridges, trees, reeds, grass, fences and
// birds in flight, on top of the sample content's Image. All randomness comes from the brush's own
// seeded source, so a picture is the same on every run.

#include <cstdint>
#include <utility>
#include <vector>

#include "Image.h"
#include "Rng.h"

namespace glendrow::art {

using sample::Image;
using sample::Point;
using sample::Rgba;
using Profile = std::vector<double>;

class SceneryBrush {
 public:
  SceneryBrush(Image& image, std::uint64_t seed) : image_(image), rng_(seed) {}

  Image& image() { return image_; }
  sample::Rng& rng() { return rng_; }
  int width() const { return image_.width(); }
  int height() const { return image_.height(); }

  // A vertical gradient through colour stops given as (y, colour), top to bottom.
  void Sky(const std::vector<std::pair<double, Rgba>>& stops);
  // A rolling line: base minus a sum of three sine waves of the given amplitude.
  Profile Ridge(double base, double amplitude, double cycles);
  // Raises a ridge with the jagged tops of a row of spruces standing on it.
  void AddSpruceTops(Profile& profile, double spacing, double minHeight, double maxHeight);
  // Fills from the profile down to `bottom` in one colour fading to another.
  void FillBelow(const Profile& profile, Rgba top, Rgba bottomColour, double bottom);

  void Spruce(Point foot, double height, Rgba colour);
  // A white trunk with dark marks; gives nothing back, branches are drawn separately.
  void BirchTrunk(Point foot, Point top, double width);
  void Trunk(Point foot, Point top, double width, Rgba colour);
  // A leafy mass of overlapping discs, dark beneath and lit towards the upper left.
  void Crown(Point centre, double radius, Rgba dark, Rgba light);
  // A branch from `from` to `to` that thins towards its end, with a few twigs.
  void Branch(Point from, Point to, double width, Rgba colour);
  void GrassTuft(Point base, double height, int blades, Rgba dark, Rgba light);
  // Gives the tip of the stem.
  Point Reed(Point base, double height, Rgba stem, bool cattail);
  // A squared post; its top centre is where a bird would perch.
  void Post(Point foot, double height, double width, Rgba colour);
  // A fair-weather cloud of puffs, `halfWidth` from its centre to either end.
  void Cloud(Point centre, double halfWidth, Rgba colour);
  void FlyingBird(Point centre, double span, Rgba colour);
  // Thin horizontal light streaks on water between two heights.
  void Ripples(double top, double bottom, int count, Rgba colour, double maxAlpha);

 private:
  Image& image_;
  sample::Rng rng_;
};

Rgba Shade(Rgba colour, double towardsBlack);
Rgba Tint(Rgba colour, Rgba towards, double amount);

}  // namespace glendrow::art
