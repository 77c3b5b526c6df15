#pragma once
// The transition states screens play, each one line in a builder. They are Animator states, so
// the builder chains the events it needs (`.AtEnd(...)` to open the next screen):
//
//   Transitions::Slide(frame.animator(), frame, "RoutesScreenLeft", SlideDirection::OutLeft).AtEnd(open);
//   Transitions::FadeToBlack(frame.animator(), *frame.canvas, "BlackFade").AtEnd(openMiniGame);
//   Transitions::PopIn(popupAnimator, *fact.root, "InterestingFactPopup");
//   controls.blink = &Transitions::CreateFlash(*canvas, "Blink");   // played by the trigger "Blink"
//
// A slide moves and fades the frame's panel and keeps its canvas group from taking taps while it
// runs: an entry unlocks it at its end, an exit leaves it locked (one choice per visit).

#include <string>

#include "platform/engine/Animator.h"

namespace glendrow::platform {
class GameObject;
}

namespace glendrow::screens {

class ScreenFrame;

enum class SlideDirection {
  InFromRight,  // enters from the right edge
  InFromLeft,   // enters from the left edge
  OutLeft,      // leaves over the left edge
};

class Transitions {
 public:
  static constexpr float kSlideSeconds = 0.35f;
  static constexpr float kFadeSeconds = 0.5f;
  static constexpr float kPopInSeconds = 0.3f;
  static constexpr float kFlashSeconds = 0.25f;

  static platform::Animator::State& Slide(platform::Animator& animator, const ScreenFrame& frame,
                                          const std::string& state, SlideDirection direction,
                                          float seconds = kSlideSeconds);
  // A black cover "BlackFade" over everything on the canvas (it takes no taps until the state
  // plays, then every tap) fading in from clear.
  static platform::Animator::State& FadeToBlack(platform::Animator& animator, platform::GameObject& canvas,
                                                const std::string& state, float seconds = kFadeSeconds);
  // The target grows from nothing to its own size (a pop-up appearing); it is shown at the start.
  static platform::Animator::State& PopIn(platform::Animator& animator, platform::GameObject& target,
                                          const std::string& state, float seconds = kPopInSeconds);
  // A white full-screen flash with an animator of its own: the trigger `name` plays the state
  // `name`, which goes from full white to clear. Returns the flash object (the screen's `blink`).
  static platform::GameObject& CreateFlash(platform::GameObject& canvas, const std::string& name,
                                           float seconds = kFlashSeconds);
};

}  // namespace glendrow::screens
