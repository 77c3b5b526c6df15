/*
 * Builds animator states for screen changes, pop-ups and flashes; nothing plays until the animator
 * enters the state. Slide works on the frame's existing panel, while FadeToBlack and CreateFlash
 * each add a new cover to the canvas on every call. The callbacks hold references to the objects
 * they change, so those objects must live as long as the state can play.
 */
#include "screens/common/Transitions.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ui/CanvasGroup.h"
#include "platform/engine/ui/Image.h"
#include "screens/common/Labels.h"
#include "screens/common/ScreenFrame.h"
#include "screens/common/Theme.h"

namespace glendrow::screens {
namespace {

using platform::Animator;
using platform::CanvasGroup;
using platform::GameObject;
using platform::Vector2;

struct SlidePath {
  Vector2 from, to;
  float fadeFrom, fadeTo;
};

SlidePath PathOf(SlideDirection direction) {
  // One full canvas width puts the panel just outside the edge: at 1080 wide, an entry from the
  // right starts at x = 1080 and ends at 0.
  const float width = Layout::CanvasSize().x;  // off the screen whatever its shape
  switch (direction) {
    case SlideDirection::InFromRight:
      return {{width, 0}, {0, 0}, 0, 1};
    case SlideDirection::InFromLeft:
      return {{-width, 0}, {0, 0}, 0, 1};
    case SlideDirection::OutLeft:
      break;
  }
  return {{0, 0}, {-width, 0}, 1, 0};
}

// A full-screen cover with a canvas group, drawn over everything before it on the canvas.
CanvasGroup& CreateCover(GameObject& canvas, const std::string& name, platform::Color color) {
  GameObject& cover = Labels::CreateFill(canvas, name, color).gameObject();
  auto& group = cover.AddComponent<CanvasGroup>();
  // An idle cover is invisible and lets taps through to the screen below.
  group.alpha = 0;
  group.blocksRaycasts = false;
  group.interactable = false;
  return group;
}

}  // namespace

Animator::State& Transitions::Slide(Animator& animator, const ScreenFrame& frame, const std::string& state,
                                    SlideDirection direction, float seconds) {
  const SlidePath path = PathOf(direction);
  CanvasGroup& group = *frame.panelGroup;
  // The direction of the fade tells an entry from an exit: 0 to 1 unlocks the panel at the end, 1
  // to 0 leaves it locked.
  const bool entering = path.fadeTo > path.fadeFrom;
  return animator.AddState(state, seconds)
      .Move(*frame.panel->rectTransform(), path.from, path.to, Animator::Ease::InOut)
      .Fade(group, path.fadeFrom, path.fadeTo)
      .At(0, [&group] { group.interactable = false; })
      .AtEnd([&group, entering] { group.interactable = entering; });
}

Animator::State& Transitions::FadeToBlack(Animator& animator, GameObject& canvas, const std::string& state,
                                          float seconds) {
  // Siblings added to the canvas after this call draw above the cover, so call it once the
  // screen's other objects exist.
  CanvasGroup& cover = CreateCover(canvas, "BlackFade", platform::Color::Rgb(0x000000));
  return animator.AddState(state, seconds).Fade(cover, 0, 1).At(0, [&cover] { cover.blocksRaycasts = true; });
}

Animator::State& Transitions::PopIn(Animator& animator, GameObject& target, const std::string& state,
                                    float seconds) {
  return animator.AddState(state, seconds)
      .Scale(target.transform(), {0, 0, 1}, {1, 1, 1}, Animator::Ease::InOut)
      .At(0, [&target] { target.SetActive(true); });
}

GameObject& Transitions::CreateFlash(GameObject& canvas, const std::string& name, float seconds) {
  CanvasGroup& flash = CreateCover(canvas, name, platform::Color::White());
  auto& animator = flash.gameObject().AddComponent<Animator>();
  animator.AddState(name, seconds).Fade(flash, 1, 0);
  // The trigger and the state share one name. The cover's blocksRaycasts stays false, so a flash
  // never holds up a tap.
  animator.AddTransition(name, name);
  return flash.gameObject();
}

}  // namespace glendrow::screens
