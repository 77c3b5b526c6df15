/*
 * Checks how the logical screen is fitted into a window and how SDL events turn into the app's own
 * input events. Small helpers build raw SDL events, and SdlInput translates them through a mapping
 * that holds the letterbox and the window size. Translation keeps state, such as which finger is
 * followed and how far apart two fingers are, so the events are tested as sequences. The last test
 * goes through SDL's real queue with Poll.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "platform/render/Letterbox.h"
#include "platform/render/SdlInput.h"

namespace glendrow::platform {
namespace {

struct FitCase {
  float windowW, windowH;
  Letterbox expected;
};

// The scale is the smaller of the two ratios, and the space left over is split evenly. For 1000 x
// 960 the ratios are 0.93 and 0.5, so the screen is 540 wide and the bars are (1000 - 540) / 2 =
// 230 each.
TEST(Letterbox, FitsTheLogicalScreenWholeAndCentred) {
  const FitCase cases[] = {
      {540, 960, {0, 0, 0.5f}},     // same shape
      {1000, 960, {230, 0, 0.5f}},  // wider: bars left and right
      {540, 1160, {0, 100, 0.5f}},  // taller: bars above and below
      {2160, 3840, {0, 0, 2}},      // larger than the phone screen
  };
  for (const FitCase& c : cases) {
    Letterbox box = Letterbox::Fit(c.windowW, c.windowH, 1080, 1920);
    EXPECT_FLOAT_EQ(box.x, c.expected.x) << c.windowW << "x" << c.windowH;
    EXPECT_FLOAT_EQ(box.y, c.expected.y) << c.windowW << "x" << c.windowH;
    EXPECT_FLOAT_EQ(box.scale, c.expected.scale) << c.windowW << "x" << c.windowH;
  }
  // The way back takes off the bar and divides by the scale: (500 - 230) / 0.5 = 540 and 480 / 0.5
  // = 960, the middle of the screen.
  EXPECT_EQ(Letterbox::Fit(1000, 960, 1080, 1920).ToLogical({230 + 270, 480}), (Vector2{540, 960}));
}

SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  // SDL_Event is a union whose motion and button members are laid out differently, so the fields
  // must be written through the member that belongs to the type.
  if (type == SDL_MOUSEMOTION) {
    e.motion.x = x, e.motion.y = y, e.motion.which = which;
  } else {
    e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
  }
  return e;
}

// Coordinates are fractions of the window from 0 to 1, not pixels as for the mouse. The finger id
// tells fingers apart within a gesture.
SDL_Event Finger(Uint32 type, float x, float y, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x, e.tfinger.y = y, e.tfinger.fingerId = finger, e.tfinger.touchId = touch;
  return e;
}

SDL_Event Wheel(int x, int y, float notches, Uint32 direction = SDL_MOUSEWHEEL_NORMAL) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  // The notches go into the precise field, which can also hold fractions of a notch.
  e.wheel.mouseX = x, e.wheel.mouseY = y, e.wheel.preciseY = notches, e.wheel.direction = direction;
  return e;
}

// A nonzero repeat marks the further key-down events sent while a key is held.
SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key, e.key.repeat = repeat;
  return e;
}

SDL_Event Window(Uint8 event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  return e;
}

SDL_Event Quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  return e;
}

using Type = InputEvent::Type;
using Expected = std::optional<InputEvent>;

// A 1000 x 960 window: the 1080 x 1920 screen at half size with 230 px bars on both sides.
InputMapping WideWindow() {
  // The window size goes along with the letterbox because finger positions are fractions of the
  // whole window, bars included: 0.5 of 1000 is 500, which is logical x 540.
  return {Letterbox::Fit(1000, 960, 1080, 1920), {1000, 960}};
}

TEST(SdlInput, TranslatesEventSequences) {
  // An empty expectation means that the event must produce nothing, though it may still change the
  // state that later steps depend on.
  struct Step {
    SDL_Event event;
    Expected expected;
  };
  struct Sequence {
    const char* name;
    std::vector<Step> steps;
  };
  // Mouse (280, 100) maps to ((280 - 230) / 0.5, 100 / 0.5) = (100, 200). In the pinch the fingers
  // start 480 apart; moving the second to y 0 makes that 960, a factor of 2 about the midpoint
  // 480. Moving the first to 1440 then gives 1440 / 960 = 1.5, so a factor is relative to the
  // previous distance, not the first. Once the second finger is lifted, the first one moves the
  // pointer again. Wheel factors are 1.1 to the power of the notches, with the sign reversed for a
  // flipped wheel.
  const Sequence sequences[] = {
      {"mouse is the finger, through the letterbox",
       {{Mouse(SDL_MOUSEMOTION, 300, 100), std::nullopt},
        {Mouse(SDL_MOUSEBUTTONDOWN, 280, 100), InputEvent{Type::PointerDown, {100, 200}}},
        {Mouse(SDL_MOUSEMOTION, 290, 110), InputEvent{Type::PointerMove, {120, 220}}},
        {Mouse(SDL_MOUSEBUTTONUP, 290, 110), InputEvent{Type::PointerUp, {120, 220}}},
        {Mouse(SDL_MOUSEMOTION, 300, 100), std::nullopt}}},
      {"other buttons and mouse copies of touches are ignored",
       {{Mouse(SDL_MOUSEBUTTONDOWN, 280, 100, SDL_BUTTON_RIGHT), std::nullopt},
        {Mouse(SDL_MOUSEBUTTONDOWN, 280, 100, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), std::nullopt},
        {Mouse(SDL_MOUSEBUTTONUP, 280, 100), std::nullopt}}},
      {"first finger followed, a second one only pinches, a third ignored",
       {{Finger(SDL_FINGERDOWN, 0.5f, 0.5f), InputEvent{Type::PointerDown, {540, 960}}},
        {Finger(SDL_FINGERDOWN, 0.5f, 0.25f, 2), std::nullopt},
        {Finger(SDL_FINGERDOWN, 0.1f, 0.1f, 3), std::nullopt},
        {Finger(SDL_FINGERMOTION, 0.2f, 0.1f, 3), std::nullopt},
        {Finger(SDL_FINGERMOTION, 0.5f, 0.25f, 2), std::nullopt},  // no change of distance
        {Finger(SDL_FINGERMOTION, 0.5f, 0, 2), InputEvent{Type::Scale, {540, 480}, 2}},
        {Finger(SDL_FINGERMOTION, 0.5f, 0.75f), InputEvent{Type::Scale, {540, 720}, 1.5f}},
        {Finger(SDL_FINGERUP, 0.5f, 0, 2), std::nullopt},
        {Finger(SDL_FINGERMOTION, 0.5f, 0.25f), InputEvent{Type::PointerMove, {540, 480}}},
        {Finger(SDL_FINGERUP, 0.5f, 0.25f), InputEvent{Type::PointerUp, {540, 480}}},
        {Finger(SDL_FINGERUP, 0.1f, 0.1f, 3), std::nullopt},
        {Finger(SDL_FINGERDOWN, 0.5f, 0.5f, 3, SDL_MOUSE_TOUCHID), std::nullopt}}},
      {"the wheel scales at the pointer, a tenth a notch",
       {{Wheel(280, 100, 1), InputEvent{Type::Scale, {100, 200}, 1.1f}},
        {Wheel(280, 100, 2, SDL_MOUSEWHEEL_FLIPPED),
         InputEvent{Type::Scale, {100, 200}, std::pow(1.1f, -2.f)}},
        {Wheel(280, 100, 0), std::nullopt}}},
      {"keys and window",
       {{Key(SDLK_ESCAPE), InputEvent{Type::Back, {}}},
        {Key(SDLK_AC_BACK), InputEvent{Type::Back, {}}},
        {Key(SDLK_ESCAPE, 1), std::nullopt},
        {Key(SDLK_a), std::nullopt},
        {Window(SDL_WINDOWEVENT_RESIZED), std::nullopt},
        {Window(SDL_WINDOWEVENT_CLOSE), InputEvent{Type::Quit, {}}},
        {Quit(), InputEvent{Type::Quit, {}}}}},
  };
  for (const Sequence& sequence : sequences) {
    // A new translator for each sequence, so that a finger or button still held at the end of one
    // cannot affect the next; the steps within a sequence share it.
    SdlInput input(WideWindow);
    for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
      const Step& step = sequence.steps[i];
      EXPECT_EQ(input.Translate(step.event), step.expected) << sequence.name << ", step " << i;
    }
  }
}

TEST(SdlInput, PollDeliversQueuedEventsInOrder) {
  SdlInput input(WideWindow);
  // SDL has one event queue for the whole process, so anything left there earlier would turn up in
  // the result.
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // SDL_PushEvent copies the event, so the loop variable may go out of scope; 1 means that it was
  // queued.
  for (SDL_Event e : {Mouse(SDL_MOUSEBUTTONDOWN, 280, 100), Key(SDLK_ESCAPE), Quit()})
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  std::vector<InputEvent> expected{{Type::PointerDown, {100, 200}}, {Type::Back, {}}, {Type::Quit, {}}};
  EXPECT_EQ(input.Poll(), expected);
  // The first Poll has drained the queue, so a second one must not deliver the events again.
  EXPECT_TRUE(input.Poll().empty());
}

}  // namespace
}  // namespace glendrow::platform
