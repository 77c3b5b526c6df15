#pragma once
// Turns SDL events into the engine's InputEvents. The mouse is the finger (left button only);
// touch screens give the first finger down; while a second finger is down too, moving either is a
// pinch (Scale, by the change of the fingers' distance, at their middle) and other fingers are
// ignored. The mouse wheel is Scale at the pointer, a tenth per notch. SDL's
// mouse-from-touch and touch-from-mouse copies are skipped so nothing arrives twice.
// Escape and the Android back key are Back; closing the window is Quit.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/InputEvent.h"
#include "platform/render/Letterbox.h"

union SDL_Event;

namespace glendrow::platform {

class SdlContext;
class SdlRenderer;

// How window coordinates map onto the logical screen, asked for at each event (windows resize).
struct InputMapping {
  Letterbox letterbox;
  Vector2 windowSize;  // window coordinates; touch positions arrive as fractions of it
};

class SdlInput {
 public:
  explicit SdlInput(std::function<InputMapping()> mapping);
  static InputMapping MappingOf(const SdlRenderer& renderer);
  ~SdlInput();

  // Every event that arrived since the last call, in order.
  std::vector<InputEvent> Poll();
  std::optional<InputEvent> Translate(const SDL_Event& event);

 private:
  std::optional<InputEvent> Pointer(InputEvent::Type type, Vector2 window);
  std::optional<InputEvent> Finger(const SDL_Event& event);
  std::optional<InputEvent> Pinch(long long finger, Vector2 window);
  std::optional<InputEvent> Wheel(const SDL_Event& event);

  std::shared_ptr<SdlContext> context_;
  std::function<InputMapping()> mapping_;
  bool mouseDown_ = false;
  std::optional<long long> finger_;
  std::optional<long long> secondFinger_;
  Vector2 fingerAt_;  // window coordinates of the two fingers
  Vector2 secondFingerAt_;
};

}  // namespace glendrow::platform
