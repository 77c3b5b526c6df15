#pragma once
// What a visitor would find wrong with the screen as it is laid out now: a text drawn beyond its
// box, two controls that take taps overlapping, or a control smaller than a fingertip (44 x 44
// points). A point is a third of a unit of the 1080-wide reference canvas (the reference is a
// 360-point phone), so a control keeps its size in points on every screen shape.
//
// Only what a finger can reach counts as a control: an active button or slider whose centre a tap
// reaches (a modal pop-up covers the screen behind it), measured where it shows (clipped by the
// scroll views around it). A control laid on another one (the arrows on the photo) takes the taps
// on itself: only controls neither of which holds the other count as overlapping. A text is taken
// as its label's fit draws it (the block in its box, and whether it was cut short): a text of
// several lines cut with "…" has lost words, which only a one-line label may.

#include <string>
#include <vector>

namespace glendrow::platform {
class EventSystem;
class Scene;
}  // namespace glendrow::platform

namespace glendrow::app {

class LayoutCheck {
 public:
  static constexpr float kPointUnits = 3;
  static constexpr float kMinControlPoints = 44;

  // One line per fault, naming the object by its path; empty when the screen is sound.
  static std::vector<std::string> Faults(const platform::Scene& scene, const platform::EventSystem& events);
  // The same over several scenes drawn together (the screen's and what stays over every screen).
  static std::vector<std::string> Faults(const std::vector<const platform::Scene*>& scenes,
                                         const platform::EventSystem& events);
};

}  // namespace glendrow::app
