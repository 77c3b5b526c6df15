#include "platform/render/SdlInput.h"

#include <SDL.h>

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
      if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK))
        return InputEvent{Type::Back, {}};
      return std::nullopt;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == mouseDown_) return std::nullopt;
      mouseDown_ = down;
      return Pointer(down ? Type::PointerDown : Type::PointerUp,
                     {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
    }
    case SDL_MOUSEMOTION:
      // A finger only moves while it touches: hovering is not input here.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return std::nullopt;
      return Pointer(Type::PointerMove, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
      if (e.type == SDL_FINGERDOWN && !finger_) finger_ = e.tfinger.fingerId;
      if (!finger_ || *finger_ != e.tfinger.fingerId) return std::nullopt;
      Type type = e.type == SDL_FINGERDOWN ? Type::PointerDown
                  : e.type == SDL_FINGERUP ? Type::PointerUp
                                           : Type::PointerMove;
      if (type == Type::PointerUp) finger_.reset();
      Vector2 size = mapping_().windowSize;
      return Pointer(type, {e.tfinger.x * size.x, e.tfinger.y * size.y});
    }
    default:
      return std::nullopt;
  }
}

}  // namespace glendrow::platform
