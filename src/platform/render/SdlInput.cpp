/*
 * Drains SDL's event queue and translates each event into at most one input event, with positions
 * mapped from window coordinates to the logical screen. State kept between events decides what a
 * movement means: whether the left button is held, and which fingers are down and where they last
 * were. Events must therefore be translated in the order they arrived, by one instance.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>

#include <cmath>

#include "platform/render/SdlContext.h"
#include "platform/render/SdlRenderer.h"

namespace glendrow::platform {

SdlInput::SdlInput(std::function<InputMapping()> mapping)
    : context_(SdlContext::Acquire(false)), mapping_(std::move(mapping)) {}

SdlInput::~SdlInput() = default;

InputMapping SdlInput::MappingOf(const SdlRenderer& renderer) {
  return {renderer.WindowLetterbox(), renderer.WindowSize()};
}

std::vector<InputEvent> SdlInput::Poll() {
  std::vector<InputEvent> events;
  if (!context_) return events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (auto translated = Translate(event)) events.push_back(*translated);
  }
  return events;
}

std::optional<InputEvent> SdlInput::Pointer(InputEvent::Type type, Vector2 window) {
  // The mapping is asked for at each event, so an event after a resize uses the new letterbox. A
  // result is returned in every case, which lets Pinch and Wheel set the scale on it unchecked.
  return InputEvent{type, mapping_().letterbox.ToLogical(window)};
}

std::optional<InputEvent> SdlInput::Translate(const SDL_Event& e) {
  using Type = InputEvent::Type;
  switch (e.type) {
    case SDL_QUIT:
      return InputEvent{Type::Quit, {}};
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) return InputEvent{Type::Quit, {}};
      return std::nullopt;
    case SDL_KEYDOWN:
      // Key repeats are dropped, so holding the key down goes back once.
      if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        return InputEvent{Type::Back, {}};
      return std::nullopt;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Presses and releases must alternate: a second press, or a release whose press was not
      // seen, is dropped.
      if (down == mouseDown_) return std::nullopt;
      mouseDown_ = down;
      return Pointer(down ? Type::PointerDown : Type::PointerUp,
                     {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    }
    case SDL_MOUSEMOTION:
      // A finger only moves while it touches: hovering is not input here.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
      return Pointer(Type::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
    case SDL_MOUSEWHEEL:
      return Wheel(e);
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      return Finger(e);
    default:
      return std::nullopt;
  }
}

std::optional<InputEvent> SdlInput::Finger(const SDL_Event& e) {
  using Type = InputEvent::Type;
  const long long id = e.tfinger.fingerId;
  const Vector2 size = mapping_().windowSize;
  // Finger positions are fractions: 0.5 across a window 800 wide is 400.
  const Vector2 at{e.tfinger.x * size.x, e.tfinger.y * size.y};
  // The second finger only starts a pinch and sends no pointer event. A third matches neither id
  // and falls out below.
  if (e.type == SDL_FINGERDOWN && finger_ && !secondFinger_ && *finger_ != id) {
    secondFinger_ = id, secondFingerAt_ = at;
    return std::nullopt;
  }
  // Lifting the second finger ends the pinch, and the first goes on as the pointer from where it
  // is.
  if (secondFinger_ && *secondFinger_ == id) {
    if (e.type == SDL_FINGERUP) secondFinger_.reset();
    return e.type == SDL_FINGERMOTION ? Pinch(id, at) : std::nullopt;
  }
  if (e.type == SDL_FINGERDOWN && !finger_) finger_ = id;
  if (!finger_ || *finger_ != id) return std::nullopt;
  if (e.type == SDL_FINGERMOTION && secondFinger_) return Pinch(id, at);
  fingerAt_ = at;
  const Type type = e.type == SDL_FINGERDOWN ? Type::PointerDown
                    : e.type == SDL_FINGERUP ? Type::PointerUp
                                             : Type::PointerMove;
  // Lifting the first finger ends both. The other one, if still down, is ignored until it touches
  // again.
  if (type == Type::PointerUp) finger_.reset(), secondFinger_.reset();
  return Pointer(type, at);
}

std::optional<InputEvent> SdlInput::Pinch(long long finger, Vector2 window) {
  // Measured before the moved finger's position is replaced. With fingers at (100, 100) and (100,
  // 200), moving the second to (100, 250) takes the distance from 100 to 150: a scale of 1.5 at
  // window point (100, 175).
  const float before = (secondFingerAt_ - fingerAt_).magnitude();
  (finger == *finger_ ? fingerAt_ : secondFingerAt_) = window;
  const float after = (secondFingerAt_ - fingerAt_).magnitude();
  // A zero distance would give a scale of zero or a division by zero, and an equal one changes
  // nothing. The new position is kept even so.
  if (before <= 0 || after <= 0 || after == before) return std::nullopt;
  std::optional<InputEvent> event = Pointer(InputEvent::Type::Scale, (fingerAt_ + secondFingerAt_) / 2);
  event->scale = after / before;
  return event;
}

std::optional<InputEvent> SdlInput::Wheel(const SDL_Event& e) {
  if (e.wheel.which == SDL_TOUCH_MOUSEID || e.wheel.preciseY == 0) return std::nullopt;
  // A flipped wheel reports the opposite sign, so it is turned back to give one direction on every
  // setup.
  const float notches = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
  std::optional<InputEvent> event = Pointer(
      InputEvent::Type::Scale, {static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY)});
  // Two notches forward give 1.21 and one back about 0.91, so equal turns either way cancel out.
  event->scale = std::pow(1.1f, notches);
  return event;
}

}  // namespace glendrow::platform
